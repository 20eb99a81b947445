#pragma once
// A battle state for the set-up tests: BattleFixture with its own scratch game folder, into
// which a test writes name lists, force lists, scenario records and map files, and the set-up's
// messages caught instead of shown.
//
//   class MyTest : public setuptest::SetUpFixture {};
//   TEST_F(MyTest, ...) {
//       PutNameList(1, {{43, 2}});      // nation 1: a block of class 43 with two name lines
//       PutFile("BAZE/TAKT.TXT", "75\n0 43 2 0 0 ...");
//   }
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "state/Records.h"
#include "campaign/UnitCreation.h"
#include "sys/Headless.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/ShippedMission.h"
#include "tests/rtl/TempDir.h"

namespace setuptest {

// A 16-character name field: text, then blanks.
inline std::string NameField(const std::string& text) { return (text + std::string(16, ' ')).substr(0, 16); }

// The 4-character class field of a name list line.
inline std::string ClassField(Integer cls) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%4d", cls);
    return buf;
}

// One block of a name list: the header and `lines` name lines of five names each, named
// "<prefix>-<k>" (k counts from 1 through the block).
inline std::string NameBlock(Integer cls, Integer lines, const std::string& prefix = "") {
    const std::string p = prefix.empty() ? "N" + std::to_string(cls) : prefix;
    std::string text = ClassField(cls) + "\r\n";
    for (Integer l = 0; l < lines; ++l) {
        text += ClassField(cls);
        for (Integer i = 1; i <= 5; ++i) text += NameField(p + "-" + std::to_string(5 * l + i));
        text += "\r\n";
    }
    return text;
}

// Classes in the order a fleet of every kind lists them (the name classes of the unit classes).
inline const std::vector<Integer>& EveryNameClass() {
    static const std::vector<Integer> classes = {2,  3,  6,  10, 13, 16, 20, 23, 26, 30, 40, 43, 46, 50,
                                                 53, 56, 63, 66, 70, 73, 76, 80, 83, 86, 93};
    return classes;
}

// The name-list file of a nation.
inline std::string NameListPath(Byte nation) {
    static const char* files[] = {"", "F30_NUSA.TXT", "F30_NGER.TXT", "F30_NBRI.TXT", "F30_NJAP.TXT"};
    return std::string("BAZE/IME/") + files[nation];
}

// The records of the scenario database in the assembled game folder, read once.
inline const std::vector<TScenarioRec>& ShippedScenarios() {
    static const std::vector<TScenarioRec> records = battletest::ReadScenarioDatabase(IRONWAKE_GAME_DIR);
    return records;
}

// Every unit record with a cell found in the stack of that cell,
// and every unit word of the map naming a unit that says it stands there.
inline void ExpectStacksConsistent() {
    for (Word u = 60001; u <= 60400; ++u) {
        const TUnitRec& r = Units[u];
        if (r.X == 0) continue;
        bool found = false;
        Word w = GM[r.X][r.Y];
        for (int depth = 0; depth < 8 && IsUnitWord(w); ++depth) {
            if (w == u) found = true;
            w = Units[w].POZADINA;
        }
        EXPECT_TRUE(found) << "unit " << u << " not in the stack of (" << int(r.X) << ", " << int(r.Y) << ")";
    }
    for (Integer x = 1; x <= 100; ++x)
        for (Integer y = 1; y <= 100; ++y) {
            Word w = GM[x][y];
            for (int depth = 0; depth < 8 && IsUnitWord(w); ++depth) {
                EXPECT_TRUE(Units[w].X == x && Units[w].Y == y)
                    << "cell (" << x << ", " << y << ") names unit " << w << " standing elsewhere";
                w = Units[w].POZADINA;
            }
        }
}

class SetUpFixture : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GameDir = dir_.path();
        // The pictures are the game folder's (the set-up loads the coast textures).
        std::filesystem::create_directory_symlink(std::string(IRONWAKE_GAME_DIR) + "/BMP", dir_ / "BMP");
        Messages().clear();
        savedMessageHook_ = SetUpMessageHook;
        SetUpMessageHook = [](const std::string& text) { Messages().push_back(text); };
        sys::headless::SetTime(36000000);
        sys::headless::SetAutoAdvance(1);
        PlayerNation = 1;
        EnemyNation = 2;
    }
    void TearDown() override {
        SetUpMessageHook = savedMessageHook_;
        sys::headless::SetAutoAdvance(0);
        BattleFixture::TearDown();
    }

    static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }

    void PutFile(const std::string& rel, const std::string& text) { dir_.Put(rel, text); }

    // A name list for a nation with a block for each class, every block with the given number
    // of name lines (4 makes 20 names).
    void PutNameList(Byte nation, const std::vector<std::pair<Integer, Integer>>& blocks) {
        std::string text;
        for (const auto& [cls, lines] : blocks) text += NameBlock(cls, lines);
        PutFile(NameListPath(nation), text);
    }
    // Name lists of 20 names for every class, for all four nations.
    void PutFullNameLists() {
        std::vector<std::pair<Integer, Integer>> blocks;
        for (Integer c : EveryNameClass()) blocks.emplace_back(c, 4);
        for (Byte n = 1; n <= 4; ++n) PutNameList(n, blocks);
    }

    // Writes the scenario database with these records; RecordNo is each one's position.
    void PutScenarios(std::vector<TScenarioRec> records) {
        std::string bytes;
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i].RecordNo = static_cast<Word>(i + 1);
            std::uint8_t raw[ScenarioRecSize];
            StoreScenarioRec(records[i], raw);
            bytes.append(reinterpret_cast<const char*>(raw), ScenarioRecSize);
        }
        PutFile("BAZE/SCEN/SCENARIO.FLS", bytes);
    }

    // Writes map file n: the picture's rows ('.' sea, '#' land, 'P'/'p' major/minor port of the
    // player, 'E'/'e' of the computer), then the zone lines as given ("n size x0 y0 nb1..nb5
    // nation port").
    void PutMap(Word n, const std::vector<std::string>& rows, const std::vector<std::string>& zones) {
        std::string text = std::to_string(rows[0].size()) + " " + std::to_string(rows.size()) + "\r\n";
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (std::size_t x = 0; x < rows[y].size(); ++x) {
                const char c = rows[y][x];
                const int v = c == '#' ? 8 : c == 'P' ? 1 : c == 'E' ? 2 : c == 'p' ? 3 : c == 'e' ? 4 : 0;
                if (v != 0)
                    text += "1 " + std::to_string(v) + " " + std::to_string(x + 1) + " " + std::to_string(y + 1) + " x\r\n";
            }
        text += "0 0 0 0\r\n1\r\n0\r\n0\r\n";
        for (const std::string& z : zones) text += z + "\r\n";
        text += "0 0 0 0 0 0 0 0 0 0 0\r\n";
        PutFile("BAZE/ZEM/F" + std::to_string(n) + "_OST.TXT", text);
    }

    // Home zones 1..4 for nations 1..4: edge code 0 at the west, 4 at the east.
    static void SetHomeZone(Byte z, Byte nation, Byte edge, Byte x0, Byte y0) {
        Zones[z].Nation = nation;
        Zones[z].Size = edge;
        Zones[z].X0 = x0;
        Zones[z].Y0 = y0;
    }

    static void ExpectStacksConsistent() { setuptest::ExpectStacksConsistent(); }

    rtltest::TempDir dir_;

private:
    void (*savedMessageHook_)(const std::string&) = nullptr;
};

}  // namespace setuptest
