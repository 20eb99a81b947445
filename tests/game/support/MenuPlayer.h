#pragma once
// A player who plays the whole game through its screens, as a person does with the mouse and
// the keyboard: the menu's buttons, the difficulty's OK, a row of the scenario grid and START
// GAME, the introduction's PURCHASE and OK, a class bought on the purchase screen, the mission
// picture, the battle played with right clicks on the map (a move to a dotted cell, a shot at
// a contact) and STAND, the message window, the end screen's OK and name entry, the score
// tables, and every message box. It acts from the headless backend's idle hook, one input at
// a time, on whatever screen is active, and notes each screen it meets.
//
//   gametest::MenuPlayer player;
//   player.games = {{2, 33, gametest::Tactics::Stand}};
//   sys::headless::SetIdleHook([&] { player.Tick(); });
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "battle/ContactsFire.h"
#include "battle/MapViews.h"
#include "battle/Radar.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/U00_MENI.h"
#include "campaign/U04_SIDE.h"
#include "campaign/U05_KUPI.h"
#include "campaign/U130_TEKST.h"
#include "campaign/U44_JPG.h"
#include "campaign/U85_KRAJ.h"
#include "campaign/U88_SKOR.h"
#include "campaign/U_FKARA.h"
#include "campaign/u80_UVOD.h"
#include "state/GameState.h"
#include "sys/Headless.h"
#include "ui/Application.h"

namespace gametest {

// How the player's units fight: every unit stands (a defence), or heads for the objective's
// port (its escorted class) and for the nearest enemy it sees (the others).
enum class Tactics { Stand, Advance };

struct PlannedGame {
    Byte type;                 // 1 DEATH MATCH, 2 NEW MISSION, 3 NEW CAMPAIGN
    int row;                   // the scenario's row in the side screen's grid
    Tactics tactics;
    Byte buy = 0;              // a class bought before the battle, 0 for none
    std::string name;          // typed into the end screen's name entry
};

class MenuPlayer {
public:
    std::vector<PlannedGame> games;  // played in order; then EXIT GAME
    std::size_t game = 0;            // the game being played
    std::vector<std::string> screens;  // each screen met, in order (a repeat is noted once)
    std::vector<std::string> boxes;    // the texts of the message boxes, in order
    std::vector<std::string> captions; // the message window's caption when it announced a mission
    std::string stuck;                 // why the player stopped, when it had to
    int shots = 0, moves = 0, stands = 0, turnsPlayed = 0;
    // Called once at each screen change, before the player acts on the new screen.
    std::function<void(ui::TForm*)> onScreen;

    void Tick() {
        ui::TForm* f = ui::ActiveForm();
        if (f == nullptr || !stuck.empty()) return;
        if (f != last_) {
            last_ = f;
            screens.push_back(f->Name());
            if (onScreen) onScreen(f);
            sinceChange_ = 0;
            newScreen_ = true;
        }
        if (++sinceChange_ > 20000) return Stop("no way on from " + f->Name());
        // A click on the same spot within the double-click time counts twice: let it pass.
        sys::headless::Advance(600);
        if (f == F0_KARA) return;  // the loading screen closes itself
        if (f == F2_MENI) return Menu();
        if (f == F130_TEKST) return Click(F130_TEKST->Button1);
        if (f == F04_SIDE) return Side();
        if (f == F08_UVOD) return Introduction();
        if (f == F6_KUPI) return Purchase();
        if (f == F_JPG) return ClickAt(400, 300);
        if (f == Form1) return Battle();
        if (f == F70_PORUKA) return MessageWindow();
        if (f == F85_KRAJ) return EndScreen();
        if (f == F88_SKOR) return Click(F88_SKOR->btOK);
        MessageBox(f);
    }

    const PlannedGame& Current() const { return games[game]; }

private:
    static void Click(const ui::TControl* c) {
        const ui::TPoint p = c->ClientToScreen({c->Width() / 2, c->Height() / 2});
        sys::headless::PushClick(p.X, p.Y);
    }
    static void ClickAt(int x, int y, int button = sys::mbLeft) { sys::headless::PushClick(x, y, button); }
    void Stop(const std::string& why) {
        stuck = why;
        sys::headless::PushQuit();
    }

    void Menu() {
        if (game >= games.size()) return Click(F2_MENI->SBtEXIT);
        if (started_ == game + 1) {
            // Back at the menu: that game is over; the next one starts at the next idle.
            ++game;
            bought_ = false;
            return;
        }
        started_ = game + 1;
        const Byte t = Current().type;
        Click(t == 1 ? F2_MENI->SBtDEATH : t == 2 ? F2_MENI->BTsSCEN : F2_MENI->SBtCAMP);
    }

    void Side() {
        ui::TDrawGrid* g = F04_SIDE->dg1;
        const int row = Current().row;
        if (g->Row() == row && F04_SIDE->SBtNEXT->Enabled()) return Click(F04_SIDE->SBtNEXT);
        if (g->Row() != row) {
            if (!g->Focused()) {
                const ui::TRect r = g->CellRect(3, g->Row());
                const ui::TPoint p = g->ClientToScreen({r.Left + 10, r.Top + 5});
                return ClickAt(p.X, p.Y);
            }
            return sys::headless::PushKey(g->Row() < row ? sys::VK_DOWN : sys::VK_UP);
        }
        // On the row, but nothing picked yet: a click on it picks it.
        const ui::TRect r = g->CellRect(3, row);
        const ui::TPoint p = g->ClientToScreen({r.Left + 10, r.Top + 5});
        ClickAt(p.X, p.Y);
    }

    void Introduction() {
        if (Current().buy != 0 && !bought_ && GVREME == 0 && F08_UVOD->SBTproduct->Visible()) {
            bought_ = true;
            return Click(F08_UVOD->SBTproduct);
        }
        Click(F08_UVOD->SBTok);
    }

    void Purchase() {
        const Byte row = ClassToRow(Current().buy);
        ui::TDrawGrid* g = F6_KUPI->DG1;
        if (basket_ == 0 && g->Row() != row) {
            const ui::TRect r = g->CellRect(1, row);
            const ui::TPoint p = g->ClientToScreen({r.Left + 10, r.Top + 10});
            return ClickAt(p.X, p.Y);
        }
        if (basket_ == 0) {
            basket_ = 1;
            return Click(F6_KUPI->btKUPI);
        }
        basket_ = 0;
        Click(F6_KUPI->BTfinish);
    }

    void MessageWindow() {
        if (MessageCode == 55) captions.push_back(F70_PORUKA->Caption());
        if (MessageCode == 1) ++turnsPlayed;
        const ui::TPoint p = F70_PORUKA->ClientToScreen({10, 10});
        ClickAt(p.X, p.Y);
    }

    void EndScreen() {
        if (F85_KRAJ->edIME->Visible()) {
            for (char ch : Current().name) sys::headless::PushChar(ch);
            return sys::headless::PushKey(sys::VK_RETURN);
        }
        if (F85_KRAJ->SBttOK2->Visible()) return Click(F85_KRAJ->SBttOK2);
        Click(F85_KRAJ->SBtOK);
    }

    void MessageBox(ui::TForm* f) {
        std::string text;
        ui::TButton* ok = nullptr;
        for (int i = 0; i < f->ComponentCount(); ++i) {
            if (auto* l = dynamic_cast<ui::TLabel*>(f->Components(i))) text += l->Caption();
            if (auto* b = dynamic_cast<ui::TButton*>(f->Components(i))) ok = b;
        }
        if (ok == nullptr) return Stop("an unknown screen " + f->Name());
        if (newScreen_) boxes.push_back(text);
        newScreen_ = false;
        Click(ok);
    }

    // ---- The battle ----

    static bool InView(Integer x, Integer y) {
        return x > ViewX && x <= ViewX + ViewColumns && y > ViewY && y <= ViewY + ViewRows;
    }
    static ui::TPoint CellPoint(Integer x, Integer y) {
        return Form1->EKR->ClientToScreen({(x - ViewX - 1) * TileSize + TileSize / 2,
                                           (y - ViewY - 1) * TileSize + TileSize / 2});
    }
    // A click on the small map that brings the cell into the view.
    static void LookAt(Integer x, Integer y) {
        const int s = MiniMapScale;
        const ui::TPoint p = Form1->SMPBox->ClientToScreen({x * s + s / 2, y * s + s / 2});
        ClickAt(p.X, p.Y);
    }
    static Integer Distance(Integer x1, Integer y1, Integer x2, Integer y2) {
        return std::max(std::abs(x1 - x2), std::abs(y1 - y2));
    }

    void Battle() {
        if (MissionOver || AirDeployMode || Form1->sbtSTR->Caption() != "STR") return;
        if (CommandMode == 2) return Fire();
        if (CommandMode != 1) return;
        const Word u = GMARKobj;
        if (!IsPlayerUnit(u) || Units[u].Alive != 1 || Units[u].Acted == 1) return;
        const TUnitRec& me = Units[u];
        if (!InView(me.X, me.Y)) return LookAt(me.X, me.Y);
        Integer tx = 0, ty = 0;
        if (Current().tactics == Tactics::Advance && Target(u, tx, ty)) {
            Integer bx = 0, by = 0, best = Distance(me.X, me.Y, tx, ty);
            for (Integer x = ViewX + 1; x <= ViewX + ViewColumns && x <= MapWidth; ++x)
                for (Integer y = ViewY + 1; y <= ViewY + ViewRows && y <= MapHeight; ++y) {
                    if (GM[x][y] >= PlayerUnitBase) continue;  // only a free dotted cell
                    DecodeCell(x, y);
                    if (CellInfo.RangeMark != 1) continue;
                    const Integer d = Distance(x, y, tx, ty);
                    if (d < best) {
                        best = d;
                        bx = x;
                        by = y;
                    }
                }
            if (bx != 0) {
                ++moves;
                const ui::TPoint p = CellPoint(bx, by);
                return ClickAt(p.X, p.Y, sys::mbRight);
            }
        }
        ++stands;
        Click(Form1->btSTAND);
    }

    // Where a unit heads: the escorted class to the objective's port, the others to the
    // nearest enemy in sight, else to that port, else nowhere.
    static bool Target(Word u, Integer& tx, Integer& ty) {
        const TUnitRec& me = Units[u];
        const TObjectiveRec& goal = Objectives[1];
        const bool escort = goal.Type == 4 && goal.Port >= 1 && goal.Port <= Ports[0].X;
        if (escort && me.TIP == goal.Class) {
            tx = Ports[goal.Port].X;
            ty = Ports[goal.Port].Y;
            return true;
        }
        Integer best = 1 << 30;
        for (Integer n = 1; n <= EnemyUnitCount; ++n) {
            const TUnitRec& e = Units[EnemyUnitBase + n];
            if (e.Alive != 1 || e.X == 0 || e.VID != 1) continue;
            const Integer d = Distance(e.X, e.Y, me.X, me.Y);
            if (d < best) {
                best = d;
                tx = e.X;
                ty = e.Y;
            }
        }
        if (best != 1 << 30) return true;
        if (escort) {
            tx = Ports[goal.Port].X;
            ty = Ports[goal.Port].Y;
            return true;
        }
        // Nobody in sight: on to the nearest port the enemy holds.
        for (Integer p = 1; p <= Ports[0].X && p <= 25; ++p) {
            if (Ports[p].Owner != 2) continue;
            const Integer d = Distance(Ports[p].X, Ports[p].Y, me.X, me.Y);
            if (d < best) {
                best = d;
                tx = Ports[p].X;
                ty = Ports[p].Y;
            }
        }
        return best != 1 << 30;
    }

    // The fire wait: a right click on a contact the firing unit sees, the view brought to it
    // first through the small map.
    void Fire() {
        const Word shooter = GMARKobj;
        for (Word i = 1; i <= AODSTREL[0]; ++i)
            for (Word c : {AODSTREL[i], static_cast<Word>(AODSTREL[i] + 100)}) {
                // A long ship is a contact by either of its cells: the one in sight is hit.
                if (c == 0 || c > EnemyUnitBase + 200) continue;
                const TUnitRec& e = Units[c];
                if (Units[AODSTREL[i]].Alive != 1 || e.X == 0 || e.VID != 1 || !CanSee(shooter, c)) continue;
                if (GM[e.X][e.Y] != c) continue;  // under another unit: not the one a click hits
                if (!InView(e.X, e.Y)) return LookAt(e.X, e.Y);
                ++shots;
                const ui::TPoint p = CellPoint(e.X, e.Y);
                return ClickAt(p.X, p.Y, sys::mbRight);
            }
        std::string what = "a fire wait of unit " + std::to_string(shooter) + " (class " +
                           std::to_string(Units[shooter].TIP) + " at " + std::to_string(Units[shooter].X) + "," +
                           std::to_string(Units[shooter].Y) + ") with no contact to click:";
        for (Word i = 1; i <= AODSTREL[0]; ++i)
            for (Word c : {AODSTREL[i], static_cast<Word>(AODSTREL[i] + 100)}) {
            if (c > EnemyUnitBase + 200) continue;
            const TUnitRec& e = Units[c];
            what += " " + std::to_string(c) + " (class " + std::to_string(e.TIP) + ", alive " + std::to_string(e.Alive) + ", at " + std::to_string(e.X) +
                    "," + std::to_string(e.Y) + ", seen " + std::to_string(e.VID) + ", in sight " +
                    std::to_string(CanSee(shooter, c)) + ", on top " + std::to_string(e.X ? GM[e.X][e.Y] : 0) + ")";
        }
        Stop(what);
    }

    ui::TForm* last_ = nullptr;
    int sinceChange_ = 0;
    bool newScreen_ = false;
    std::size_t started_ = 0;
    bool bought_ = false;
    int basket_ = 0;
};

}  // namespace gametest
