/*
 * Builds the lookup tables for unit classes and for the cells around a point. The constant rows
 * and offsets below are the source; InitClassTables copies them into the global tables, which must
 * be done before anything reads those. The class code is the index into UnitClasses and also the
 * member value in the two sets, so a code changed in one place must be changed in the others.
 */
#include "state/UnitClasses.h"

// Indexed directly by class code. The codes have gaps, so many entries belong to no class.
rtl::CheckedArray<TClassRec, 0, 150> UnitClasses;
TClassSet SonarClasses;
TClassSet AirSightClasses;
rtl::CheckedArray<TOffset, 1, 37> SpiralOffsets;

namespace {

// Pairs a record with its code, since a row's place in the list says nothing about the code: the
// first row is class 2, the second class 3.
struct ClassRow {
    Byte code;
    TClassRec rec;
};

// Every class, as stored (the two "Figher" names and the shared "BH" code included).
// Columns: name, speed, range, armour, fire, price, corner style, code, picture row,
// icon, circle radius, rating.
const ClassRow kClassRows[] = {
    {  2, {"Light Transporter", 3, 0, 3, 0, 25, 0, "TL", 29, 23, 0.0f, 0}},
    {  3, {"Transporter", 3, 0, 4, 0, 25, 0, "TR", 29, 22, 0.0f, 0}},
    {  6, {"Heavy Transporter", 2, 0, 5, 0, 25, 0, "TH", 29, 21, 0.0f, 0}},
    { 10, {"Light Submarine", 3, 1, 3, 2, 50, 0, "SL", 28, 14, 1.0f, 13}},
    { 13, {"Submarine", 2, 1, 4, 3, 55, 0, "SU", 11, 13, 1.0f, 14}},
    { 16, {"Heavy Submarine", 2, 1, 5, 3, 60, 0, "SH", 11, 12, 1.0f, 15}},
    { 18, {"Fleet Submarine", 3, 1, 5, 3, 70, 0, "SF", 37, 17, 1.0f, 16}},
    { 20, {"Corvette", 2, 0, 3, 2, 30, 0, "CO", 10, 16, 0.6f, 5}},
    { 23, {"Patrol Boat", 2, 0, 3, 1, 20, 0, "PB", 30, 32, 0.6f, 5}},
    { 26, {"Torpedo Boat", 3, 0, 3, 2, 25, 0, "TB", 30, 29, 0.6f, 5}},
    { 30, {"Frigate", 2, 0, 4, 2, 35, 0, "FR", 10, 15, 0.6f, 6}},
    { 40, {"Light Destroyer", 4, 1, 4, 2, 45, 0, "DL", 4, 11, 1.0f, 8}},
    { 43, {"Destroyer", 3, 1, 5, 2, 50, 0, "DE", 4, 10, 1.0f, 9}},
    { 46, {"Heavy Destroyer", 3, 1, 6, 3, 55, 0, "DH", 4, 9, 1.0f, 10}},
    { 48, {"Fleet Destroyer", 4, 1, 5, 3, 62, 0, "DF", 34, 36, 1.0f, 12}},
    { 50, {"Light Cruiser", 4, 2, 6, 2, 75, 2, "CL", 16, 8, 1.6f, 18}},
    { 51, {"Escort Cruiser", 2, 2, 5, 2, 55, 2, "CE", 21, 27, 1.6f, 18}},
    { 52, {"AntiSub Cruiser", 3, 2, 6, 2, 65, 2, "CA", 21, 28, 1.6f, 18}},
    { 53, {"Cruiser", 3, 2, 7, 3, 80, 2, "CR", 14, 7, 1.6f, 20}},
    { 54, {"Hvy AntiSub Cruiser", 3, 2, 7, 3, 85, 2, "CS", 21, 42, 1.6f, 18}},
    { 56, {"Heavy Cruiser", 3, 2, 8, 4, 90, 2, "CH", 5, 6, 1.6f, 22}},
    { 58, {"Fleet Cruiser", 4, 2, 6, 5, 100, 2, "CF", 5, 37, 1.6f, 18}},
    { 60, {"BattleCruiser", 4, 3, 8, 3, 105, 1, "BC", 12, 5, 2.0f, 27}},
    { 63, {"Battleship", 3, 3, 10, 4, 105, 1, "BB", 2, 4, 2.0f, 27}},
    { 66, {"Heavy Battleship", 3, 3, 10, 5, 120, 1, "BH", 23, 3, 2.0f, 30}},
    { 68, {"Fleet Battleship", 4, 3, 9, 5, 135, 1, "BF", 38, 38, 2.0f, 32}},
    { 70, {"Light Air. Carrier", 4, 5, 6, 2, 125, 3, "AL", 26, 2, 3.0f, 28}},
    { 71, {"Escort Air.Carrier", 2, 5, 5, 2, 95, 3, "AE", 31, 25, 3.0f, 28}},
    { 72, {"AntiSub Air.Carrier", 3, 5, 6, 2, 118, 3, "AA", 31, 26, 3.0f, 28}},
    { 73, {"Air. Carrier", 3, 5, 8, 3, 140, 3, "AC", 18, 1, 3.0f, 32}},
    { 74, {"Fast Air. Carrier", 5, 5, 6, 2, 130, 3, "AV", 26, 43, 3.0f, 32}},
    { 76, {"Heavy Air.Carrier", 3, 5, 8, 4, 150, 0, "AH", 0, 0, 3.0f, 36}},
    { 78, {"Fleet Air.Carrier", 3, 5, 7, 5, 165, 0, "AF", 0, 24, 3.0f, 28}},
    { 80, {"Figher", 5, 1, 5, 2, 75, 0, "FT", 7, 20, 1.0f, 10}},
    { 81, {"Long Range Figher", 7, 1, 5, 2, 82, 0, "FL", 35, 40, 1.0f, 10}},
    { 82, {"AntiSub Naval", 5, 1, 5, 2, 80, 0, "NA", 9, 31, 1.0f, 10}},
    { 83, {"Naval", 6, 1, 6, 3, 85, 0, "NV", 9, 19, 1.0f, 11}},
    { 84, {"Long Range Naval", 7, 1, 6, 3, 90, 0, "NL", 36, 39, 1.0f, 10}},
    { 86, {"Bomber", 7, 2, 8, 3, 95, 0, "BO", 20, 18, 1.6f, 12}},
    { 87, {"Heavy Bomber", 7, 2, 7, 4, 105, 0, "BH", 40, 41, 1.6f, 14}},
    { 88, {"Strategic Bomber", 7, 3, 8, 4, 113, 0, "BS", 8, 30, 2.0f, 12}},
    { 90, {"Light Auxiliary", 4, 0, 4, 0, 70, 0, "XL", 33, 35, 0.0f, 0}},
    { 93, {"Auxiliary ship", 3, 0, 6, 0, 90, 0, "XS", 33, 34, 0.0f, 0}},
    { 96, {"Heavy Auxiliary", 3, 0, 8, 0, 110, 0, "XH", 33, 33, 0.0f, 0}},
    {100, {"Light Port Artillery", 0, 3, 3, 2, 25, 0, "PL", 25, 0, 2.0f, 1}},
    {103, {"Port Artillery", 0, 4, 4, 3, 30, 0, "PA", 25, 0, 2.0f, 2}},
    {106, {"Heavy Port Artillery", 0, 5, 5, 3, 35, 0, "PH", 25, 0, 2.0f, 3}},
};

// Offsets from a centre cell, ring by ring outwards, so a scan from the start meets the nearer
// rings first. The 37 cells are those with DX*DX + DY*DY of at most 10: {1, 3} gives 10 and is in,
// {2, 3} gives 13 and is out. That is why ring 3 has only 12 cells, after 1 in the centre, 8 in
// ring 1 and 16 in ring 2.
const TOffset kSpiral[37] = {
    {0, 0},
    // ring 1
    {0, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1},
    // ring 2
    {0, -2}, {2, 0}, {0, 2}, {-2, 0}, {-1, -2}, {1, -2}, {2, -1}, {2, 1},
    {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-2, -2}, {2, -2}, {2, 2}, {-2, 2},
    // ring 3
    {-1, -3}, {0, -3}, {1, -3}, {3, -1}, {3, 0}, {3, 1},
    {-1, 3}, {0, 3}, {1, 3}, {-3, -1}, {-3, 0}, {-3, 1},
};

}  // namespace

// Every table is overwritten with constants, so a second call gives the same result.
void InitClassTables() {
    // The two sets share no code: 72 and 82 are here, while the other carriers are in the set
    // below.
    SonarClasses = TClassSet{20, 30, 40, 43, 46, 48, 52, 54, 72, 82};
    AirSightClasses = TClassSet{70, 71, 73, 74, 76, 78, 80, 81, 83, 86, 87, 88};

    // Blanking comes before the copy; the other way round it would wipe the classes just stored.
    // It leaves codes without a row, such as 4 or 150, with a default record. Entry 0 is not
    // touched.
    for (long c = 1; c <= 150; ++c) UnitClasses[c] = TClassRec{};
    // The highest code listed is 106, well inside the table. Should a code be listed twice, the
    // later row would win.
    for (const ClassRow& row : kClassRows) UnitClasses[row.code] = row.rec;

    // The table counts from 1 and the source from 0: entry 1 is the centre {0, 0} and entry 37 is
    // {-3, 1}.
    for (long i = 1; i <= 37; ++i) SpiralOffsets[i] = kSpiral[i - 1];
}
