/*
 * Converts unit, objective and scenario records between their structs and fixed-size byte images.
 * Each Store function writes the fields in order through a ByteWriter and copies the result out;
 * the matching Load function reads them back in the same order. Position alone identifies a field,
 * so a change to one side must be mirrored in the other. The objective layout has its own pair of
 * helpers, used alone and twice inside a scenario.
 */
#include "battle/Records.h"

#include <cassert>
#include <cstring>
#include "rtl/RecordFile.h"

namespace {

void CopyOut(const rtl::ByteWriter& w, std::uint8_t* out, std::size_t size) {
    // Catches a layout whose fields no longer add up to the record size; with NDEBUG defined the
    // check is compiled out.
    assert(w.Size() == size);
    std::memcpy(out, w.Data().data(), size);
}

// Takes 11 bytes, counting the two zero bytes at offsets 4 and 9. The scenario offsets after 90
// depend on that length.
void WriteObjective(rtl::ByteWriter& w, const TObjectiveRec& o) {
    w.U8(o.Type);
    w.U8(o.MajorVictory);
    w.U8(o.Victory);
    w.U8(o.MinorVictory);
    w.Zeros(1);
    w.U8(o.Class);
    w.U8(o.Count);
    w.U8(o.Port);
    w.U8(o.Progress);
    w.Zeros(1);
    w.U8(o.TurnLimit);
}

void ReadObjective(rtl::ByteReader& r, TObjectiveRec& o) {
    o.Type = r.U8();
    o.MajorVictory = r.U8();
    o.Victory = r.U8();
    o.MinorVictory = r.U8();
    // Skips match the zero bytes of WriteObjective; without this one Class would receive the gap
    // and each later field would be one byte off.
    r.Skip(1);
    o.Class = r.U8();
    o.Count = r.U8();
    o.Port = r.U8();
    o.Progress = r.U8();
    r.Skip(1);
    o.TurnLimit = r.U8();
}

}  // namespace

// The numbers at the line ends are byte offsets in the image; the last byte is 55, so the record
// is 56 bytes long.
void StoreUnitRec(const TUnitRec& u, std::uint8_t out[UnitRecSize]) {
    rtl::ByteWriter w;
    w.U16(u.UnitNumber);   // 0
    w.U8(u.X);             // 2
    w.U8(u.Y);
    w.U8(u.Heading);
    w.U8(u.CornerStyle);
    // Takes 16 bytes whatever the length of the name, or STANJE would not stay at offset 22.
    w.Str(u.IME);          // 6..21
    w.U8(u.STANJE);        // 22
    w.U8(u.X2);
    w.U8(u.Y2);
    w.U8(u.VID);
    // Gap bytes belong to no field and are written as zero. Other values found there when loading
    // are therefore lost on the next store.
    w.Zeros(2);            // 26
    w.U8(u.X3);            // 28
    w.U8(u.Y3);
    w.U8(u.ZONA);
    w.U8(u.SEKTOR);
    w.U8(u.SINA);
    w.U8(u.GRUPA);
    w.U8(u.Speed);
    w.U8(u.Range);
    w.U8(u.oklop);
    w.U8(u.PALJBA);
    w.U8(u.TIP);           // 38
    // This byte brings POZADINA to offset 40; the one after SweepCount does the same for ISPOD at
    // 50.
    w.Zeros(1);
    w.U16(u.POZADINA);     // 40
    w.U16(u.BMP);          // 42
    w.Zeros(2);            // 44
    w.U8(u.Marked);        // 46
    w.U8(u.Acted);
    w.U8(u.SweepCount);
    w.Zeros(1);
    w.U16(u.ISPOD);        // 50
    w.U8(u.Alive);         // 52
    w.U8(u.AttackCode);
    w.U8(u.PortGunHit);
    w.Zeros(1);            // 55
    CopyOut(w, out, UnitRecSize);
}

// Assigns just the fields of the image; anything else in u keeps its value. The gap at byte 55
// needs no skip, as nothing is read after it.
void LoadUnitRec(const std::uint8_t in[UnitRecSize], TUnitRec& u) {
    rtl::ByteReader r(in, UnitRecSize);
    u.UnitNumber = r.U16();
    u.X = r.U8();
    u.Y = r.U8();
    u.Heading = r.U8();
    u.CornerStyle = r.U8();
    r.Str(u.IME);
    u.STANJE = r.U8();
    u.X2 = r.U8();
    u.Y2 = r.U8();
    u.VID = r.U8();
    r.Skip(2);
    u.X3 = r.U8();
    u.Y3 = r.U8();
    u.ZONA = r.U8();
    u.SEKTOR = r.U8();
    u.SINA = r.U8();
    u.GRUPA = r.U8();
    u.Speed = r.U8();
    u.Range = r.U8();
    u.oklop = r.U8();
    u.PALJBA = r.U8();
    u.TIP = r.U8();
    r.Skip(1);
    u.POZADINA = r.U16();
    u.BMP = r.U16();
    r.Skip(2);
    u.Marked = r.U8();
    u.Acted = r.U8();
    u.SweepCount = r.U8();
    r.Skip(1);
    u.ISPOD = r.U16();
    u.Alive = r.U8();
    u.AttackCode = r.U8();
    u.PortGunHit = r.U8();
}

void StoreObjectiveRec(const TObjectiveRec& o, std::uint8_t out[ObjectiveRecSize]) {
    rtl::ByteWriter w;
    WriteObjective(w, o);
    CopyOut(w, out, ObjectiveRecSize);
}

void LoadObjectiveRec(const std::uint8_t in[ObjectiveRecSize], TObjectiveRec& o) {
    rtl::ByteReader r(in, ObjectiveRecSize);
    ReadObjective(r, o);
}

// The image is 168 bytes, offsets 0 to 167.
void StoreScenarioRec(const TScenarioRec& s, std::uint8_t out[ScenarioRecSize]) {
    rtl::ByteWriter w;
    w.U16(s.RecordNo);             // 0
    w.U8(s.Index);                 // 2
    w.U8(s.Kind);
    w.Str(s.Name);                 // 4..29
    w.Str(s.Text1);                // 30..40
    w.U8(s.PlayerNation);          // 41
    w.U8(s.EnemyNation);
    w.Str(s.Text2);                // 43..53
    // Offsets 54 to 69 need exactly 16 entries in the array; another size would move everything
    // behind it.
    for (Byte id : s.CampaignMissions) w.U8(id);  // 54..69
    w.Zeros(2);                    // 70
    w.U16(s.MapNumber);            // 72
    w.U8(s.TileSet);               // 74
    w.Zeros(1);
    w.U16(s.MapCheck);             // 76
    w.U16(s.GoalCheck);            // 78
    w.U16(s.ProductionPoints);     // 80
    w.U16(s.PortGuns);             // 82
    w.U8(s.PortGunKinds);          // 84
    w.Zeros(2);                    // 85
    w.U8(s.PortAttackPeriod);      // 87
    w.U8(s.Restriction);
    w.U8(s.MoveGroupsToPorts);
    // Two blocks of 11 bytes: 90 to 100 and 101 to 111, which puts ShipName1 at 112.
    WriteObjective(w, s.Objective1);  // 90
    WriteObjective(w, s.Objective2);  // 101
    w.Str(s.ShipName1);            // 112
    w.Str(s.ShipName2);            // 128
    w.U8(s.ShipClass1);            // 144
    w.U8(s.ShipClass2);
    w.U8(s.ClassRangeA);
    w.U8(s.ClassRangeB);
    // Six placements of three bytes fill the 18 bytes from 148 to 165.
    for (const TPlacement& p : s.Placements) {  // 148..165
        w.U8(p.Class);
        w.U8(p.X);
        w.U8(p.Y);
    }
    w.U8(s.PlacementHeading);      // 166
    w.Zeros(1);                    // 167
    CopyOut(w, out, ScenarioRecSize);
}

// Reads in the order of StoreScenarioRec, with a skip for each gap that has a field behind it.
void LoadScenarioRec(const std::uint8_t in[ScenarioRecSize], TScenarioRec& s) {
    rtl::ByteReader r(in, ScenarioRecSize);
    s.RecordNo = r.U16();
    s.Index = r.U8();
    s.Kind = r.U8();
    r.Str(s.Name);
    r.Str(s.Text1);
    s.PlayerNation = r.U8();
    s.EnemyNation = r.U8();
    r.Str(s.Text2);
    // The reference is needed: the loop writes into the array, while the storing loop gets by with
    // copies.
    for (Byte& id : s.CampaignMissions) id = r.U8();
    r.Skip(2);
    s.MapNumber = r.U16();
    s.TileSet = r.U8();
    r.Skip(1);
    s.MapCheck = r.U16();
    s.GoalCheck = r.U16();
    s.ProductionPoints = r.U16();
    s.PortGuns = r.U16();
    s.PortGunKinds = r.U8();
    r.Skip(2);
    s.PortAttackPeriod = r.U8();
    s.Restriction = r.U8();
    s.MoveGroupsToPorts = r.U8();
    ReadObjective(r, s.Objective1);
    ReadObjective(r, s.Objective2);
    r.Str(s.ShipName1);
    r.Str(s.ShipName2);
    s.ShipClass1 = r.U8();
    s.ShipClass2 = r.U8();
    s.ClassRangeA = r.U8();
    s.ClassRangeB = r.U8();
    for (TPlacement& p : s.Placements) {
        p.Class = r.U8();
        p.X = r.U8();
        p.Y = r.U8();
    }
    // Offset 166 is the last field, so the closing gap byte is left unread.
    s.PlacementHeading = r.U8();
}
