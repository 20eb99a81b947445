/*
 * Checks that unit, scenario and objective records are written to and read from byte images at
 * fixed offsets. Fixtures fill a record with recognisable values, and matching image functions
 * build the expected bytes by hand, without calling the store code. The store tests compare whole
 * images; the load tests read an image over a record, store the result again and compare that too.
 * A layout change therefore has to be made in the fixture, its image and the lists of reserved
 * offsets together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include "state/GameState.h"
#include "state/Records.h"

namespace {

template <std::size_t N>
using Image = std::array<std::uint8_t, N>;

// The low byte goes first: 60001 is 0xEA61, so offset 40 gets 0x61 and offset 41 gets 0xEA.
void PutWord(std::uint8_t* image, std::size_t at, Word w) {
    image[at] = static_cast<std::uint8_t>(w & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>(w >> 8);
}

// Writes a length byte and then the characters, with no terminator. "Hood" at 6 puts 4 in byte 6
// and the text in bytes 7 to 10. Nothing after the text is written, so the image must be zeroed
// beforehand.
void PutString(std::uint8_t* image, std::size_t at, std::string_view s) {
    image[at] = static_cast<std::uint8_t>(s.size());
    std::memcpy(image + at + 1, s.data(), s.size());
}

// Every single-byte field holds its own offset, so a field at the wrong place shows.
TUnitRec UnitFixture() {
    TUnitRec u;
    u.UnitNumber = 60123;
    u.X = 2;
    u.Y = 3;
    u.Heading = 4;
    u.CornerStyle = 5;
    u.IME = "Hood";
    u.STANJE = 22;
    u.X2 = 23;
    u.Y2 = 24;
    u.VID = 25;
    u.X3 = 28;
    u.Y3 = 29;
    u.ZONA = 30;
    u.SEKTOR = 31;
    u.SINA = 32;
    u.GRUPA = 33;
    u.Speed = 34;
    u.Range = 35;
    u.oklop = 36;
    u.PALJBA = 37;
    u.TIP = 38;
    u.POZADINA = 60001;
    u.BMP = 0x0A2B;
    u.Marked = 46;
    u.Acted = 47;
    u.SweepCount = 48;
    u.ISPOD = 0x1C1D;
    u.Alive = 52;
    u.AttackCode = 53;
    u.PortGunHit = 54;
    return u;
}

// The fixture's image as the saved-game layout gives it.
Image<UnitRecSize> UnitFixtureImage() {
    // The zeroing matters: reserved bytes and the unused tail of the name are expected to be 0.
    Image<UnitRecSize> img{};
    for (std::size_t at : {2, 3, 4, 5, 22, 23, 24, 25, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
                           46, 47, 48, 52, 53, 54})
        img[at] = static_cast<std::uint8_t>(at);
    PutWord(img.data(), 0, 60123);
    PutString(img.data(), 6, "Hood");
    PutWord(img.data(), 40, 60001);
    PutWord(img.data(), 42, 0x0A2B);
    PutWord(img.data(), 50, 0x1C1D);
    return img;
}

TEST(GameStateRecords, UnitImageHasTheSavedGameLayout) {
    Image<UnitRecSize> out;
    // A byte that StoreUnitRec leaves unwritten stays 0xEE and breaks the comparison.
    out.fill(0xEE);
    StoreUnitRec(UnitFixture(), out.data());
    EXPECT_EQ(out, UnitFixtureImage());

    // A few offsets spelled out.
    EXPECT_EQ(out[6], 4) << "IME length byte";
    EXPECT_EQ(out[7], 'H');
    EXPECT_EQ(out[40], 0x61) << "POZADINA low byte (60001 = 0xEA61)";
    EXPECT_EQ(out[41], 0xEA);
    for (std::size_t reserved : {26, 27, 39, 44, 45, 49, 55}) EXPECT_EQ(out[reserved], 0) << reserved;
}

TEST(GameStateRecords, UnitImageLoadsBackIntoEveryField) {
    // Reserved bytes set in the file are ignored.
    Image<UnitRecSize> in = UnitFixtureImage();
    for (std::size_t reserved : {26, 27, 39, 44, 45, 49, 55}) in[reserved] = 0xFF;

    // Every field starts with a value the image does not hold, so one that LoadUnitRec skips
    // shows. The old name is longer than "Hood", which would expose characters left over from it.
    TUnitRec u = UnitFixture();
    u.IME = "Scharnhorst";
    u.UnitNumber = u.POZADINA = u.BMP = u.ISPOD = 0xFFFF;
    u.X = u.Y = u.Heading = u.CornerStyle = u.STANJE = u.X2 = u.Y2 = u.VID = u.X3 = u.Y3 = 0xFF;
    u.ZONA = u.SEKTOR = u.SINA = u.GRUPA = u.Speed = u.Range = u.oklop = u.PALJBA = u.TIP = 0xFF;
    u.Marked = u.Acted = u.SweepCount = u.Alive = u.AttackCode = u.PortGunHit = 0xFF;
    LoadUnitRec(in.data(), u);

    EXPECT_EQ(u.UnitNumber, 60123);
    EXPECT_EQ(u.IME.str(), "Hood");
    EXPECT_EQ(u.POZADINA, 60001);
    EXPECT_EQ(u.TIP, 38);
    // Storing again covers the fields not compared by name, and shows that the 0xFF in the
    // reserved bytes is not carried along.
    Image<UnitRecSize> again;
    StoreUnitRec(u, again.data());
    EXPECT_EQ(again, UnitFixtureImage());
}

TEST(GameStateRecords, FullLengthUnitNameFillsItsSixteenBytes) {
    TUnitRec u;
    u.IME = "Prince of Wales!";  // 16 characters: the name keeps 15
    // The name takes bytes 6 to 21, a length and 15 characters. STANJE at 22 is the first byte
    // that a longer name would overwrite.
    u.STANJE = 0x5A;
    Image<UnitRecSize> out;
    StoreUnitRec(u, out.data());
    EXPECT_EQ(out[6], 15);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(out.data() + 7), 15), "Prince of Wales");
    EXPECT_EQ(out[22], 0x5A);

    TUnitRec back;
    LoadUnitRec(out.data(), back);
    EXPECT_EQ(back.IME.str(), "Prince of Wales");
}

// Each field is base plus its offset in the objective; offsets 4 and 9 are reserved. Base 90 gives
// Class 95 and TurnLimit 100.
TObjectiveRec ObjectiveFixture(Byte base) {
    TObjectiveRec o;
    o.Type = base;
    o.MajorVictory = base + 1;
    o.Victory = base + 2;
    o.MinorVictory = base + 3;
    o.Class = base + 5;
    o.Count = base + 6;
    o.Port = base + 7;
    o.Progress = base + 8;
    o.TurnLimit = base + 10;
    return o;
}

// img points at the objective's own first byte, not at the start of the scenario record.
void PutObjective(std::uint8_t* img, Byte base) {
    for (std::size_t k : {0, 1, 2, 3, 5, 6, 7, 8, 10}) img[k] = static_cast<std::uint8_t>(base + k);
}

TScenarioRec ScenarioFixture() {
    TScenarioRec s;
    s.RecordNo = 0x0130;
    s.Index = 2;
    s.Kind = 3;
    s.Name = "GROSSADMIRAL ";
    s.Text1 = "ab";
    s.PlayerNation = 41;
    s.EnemyNation = 42;
    s.Text2 = "0123456789";
    for (long k = 1; k <= 16; ++k) s.CampaignMissions[k] = static_cast<Byte>(53 + k);
    s.MapNumber = 0x01EA;
    s.TileSet = 74;
    // Here each byte of the word is its own offset: the field is at 76, and 0x4D4C is stored as
    // 0x4C (76) and 0x4D (77).
    s.MapCheck = 0x4D4C;
    s.GoalCheck = 0x4F4E;
    s.ProductionPoints = 2300;
    s.PortGuns = 0x5352;
    s.PortGunKinds = 84;
    s.PortAttackPeriod = 87;
    s.Restriction = 88;
    s.MoveGroupsToPorts = 89;
    s.Objective1 = ObjectiveFixture(90);
    s.Objective2 = ObjectiveFixture(101);
    s.ShipName1 = "PRINCE OF WALES";
    s.ShipName2 = "REPULSE";
    s.ShipClass1 = 144;
    s.ShipClass2 = 145;
    s.ClassRangeA = 146;
    s.ClassRangeB = 147;
    // A placement takes three bytes, so the first starts at 148 and the sixth fills 163 to 165,
    // just before PlacementHeading at 166.
    for (long k = 1; k <= 6; ++k) {
        const Byte at = static_cast<Byte>(148 + 3 * (k - 1));
        s.Placements[k] = {at, static_cast<Byte>(at + 1), static_cast<Byte>(at + 2)};
    }
    s.PlacementHeading = 166;
    return s;
}

Image<ScenarioRecSize> ScenarioFixtureImage() {
    Image<ScenarioRecSize> img{};
    PutWord(img.data(), 0, 0x0130);
    img[2] = 2;
    img[3] = 3;
    PutString(img.data(), 4, "GROSSADMIRAL ");
    PutString(img.data(), 30, "ab");
    img[41] = 41;
    img[42] = 42;
    // Ten characters and the length fill bytes 43 to 53 completely, so one byte too many would hit
    // the first campaign mission at 54.
    PutString(img.data(), 43, "0123456789");
    for (std::size_t at = 54; at <= 69; ++at) img[at] = static_cast<std::uint8_t>(at);
    PutWord(img.data(), 72, 0x01EA);
    img[74] = 74;
    PutWord(img.data(), 76, 0x4D4C);
    PutWord(img.data(), 78, 0x4F4E);
    PutWord(img.data(), 80, 2300);
    PutWord(img.data(), 82, 0x5352);
    img[84] = 84;
    img[87] = 87;
    img[88] = 88;
    img[89] = 89;
    PutObjective(img.data() + 90, 90);
    PutObjective(img.data() + 101, 101);
    PutString(img.data(), 112, "PRINCE OF WALES");
    PutString(img.data(), 128, "REPULSE");
    // One run covers the ship classes, the class range, the six placements and the heading, as
    // each byte equals its offset.
    for (std::size_t at = 144; at <= 166; ++at) img[at] = static_cast<std::uint8_t>(at);
    return img;
}

TEST(GameStateRecords, ScenarioRecordHasTheDatabaseLayout) {
    Image<ScenarioRecSize> out;
    out.fill(0xEE);
    StoreScenarioRec(ScenarioFixture(), out.data());
    EXPECT_EQ(out, ScenarioFixtureImage());

    EXPECT_EQ(out[4], 13) << "Name length byte, closing blank kept";
    EXPECT_EQ(out[80], 2300 & 0xFF);
    EXPECT_EQ(out[81], 2300 >> 8);
    for (std::size_t reserved : {70, 71, 75, 85, 86, 94, 99, 105, 110, 167})
        EXPECT_EQ(out[reserved], 0) << reserved;

    // The objective alone is the same eleven bytes.
    Image<ObjectiveRecSize> objective;
    StoreObjectiveRec(ScenarioFixture().Objective2, objective.data());
    EXPECT_TRUE(std::equal(objective.begin(), objective.end(), out.begin() + 101));
}

TEST(GameStateRecords, ScenarioRecordLoadsBackIntoEveryField) {
    Image<ScenarioRecSize> in = ScenarioFixtureImage();
    for (std::size_t reserved : {70, 71, 75, 85, 86, 94, 99, 105, 110, 167}) in[reserved] = 0xFF;

    TScenarioRec s;
    // Both old names are longer than the loaded ones, so a load that left their tails behind would
    // fail the image comparison below.
    s.Name = "SOMETHING ELSE ENTIRELY";
    s.ShipName2 = "A LONGER NAME";
    s.CampaignMissions.fill(0xFF);
    s.Placements.fill({0xFF, 0xFF, 0xFF});
    s.Objective1.Progress = 0xFF;
    LoadScenarioRec(in.data(), s);

    EXPECT_EQ(s.Name.str(), "GROSSADMIRAL ");
    EXPECT_EQ(s.ShipName2.str(), "REPULSE");
    EXPECT_EQ(s.CampaignMissions[16], 69);
    EXPECT_EQ(s.Placements[6].Y, 165);
    EXPECT_EQ(s.Objective1.TurnLimit, 100);
    EXPECT_EQ(s.Objective2.Type, 101);
    Image<ScenarioRecSize> again;
    StoreScenarioRec(s, again.data());
    EXPECT_EQ(again, ScenarioFixtureImage());

    TObjectiveRec o;
    // The objective is read on its own from offset 90, with its reserved bytes 94 and 99 still
    // 0xFF. Progress is 90 + 8.
    LoadObjectiveRec(in.data() + 90, o);
    EXPECT_EQ(o.Progress, 98);
    EXPECT_EQ(o.TurnLimit, 100);
}

}  // namespace
