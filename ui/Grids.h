#pragma once
// The draw grid.
#include <cstdint>
#include <functional>
#include <vector>
#include "ui/Controls.h"
#include "ui/ScrollBar.h"

namespace ui {

// Cell states given to OnDrawCell.
using TGridDrawState = std::uint32_t;
constexpr TGridDrawState gdSelected = 1, gdFocused = 2, gdFixed = 4;

enum TGridOption : std::uint32_t {
    goFixedVertLine = 1, goFixedHorzLine = 2, goVertLine = 4, goHorzLine = 8,
    goRangeSelect = 16, goDrawFocusSelected = 32, goRowSizing = 64, goColSizing = 128,
    goRowMoving = 256, goColMoving = 512, goEditing = 1024, goTabs = 2048,
    goRowSelect = 4096, goAlwaysShowEditor = 8192, goThumbTracking = 16384
};

using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

// A grid the program draws itself (OnDrawCell). Setting Row or Col runs OnSelectCell when
// the cell changes; a refused selection keeps the old cell.
class TDrawGrid : public TWinControl {
public:
    explicit TDrawGrid(TComponent* owner);
    const char* ClassName() const override { return "TDrawGrid"; }
    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    int RowCount() const { return static_cast<int>(rowHeights_.size()); }
    void SetColCount(int n);
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetFixedCols(int n);
    void SetFixedRows(int n);
    int DefaultColWidth() const { return defaultColWidth_; }
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultColWidth(int w);    // sets every column
    void SetDefaultRowHeight(int h);  // sets every row
    int ColWidths(int c) const;
    int RowHeights(int r) const;
    void SetColWidths(int c, int w);
    void SetRowHeights(int r, int h);
    int GridLineWidth() const { return lineWidth_; }
    void SetGridLineWidth(int w);
    std::uint32_t Options() const { return options_; }
    void SetOptions(std::uint32_t o);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool v) { defaultDrawing_ = v; }
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor c);

    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int r);
    void SetCol(int c);
    int TopRow() const { return topRow_; }
    void SetTopRow(int r);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int c);
    int VisibleRowCount() const;
    // The cell's rectangle in the grid's client coordinates (empty when not shown).
    TRect CellRect(int col, int row) const;
    // The cell at a point of the client area; false outside the cells.
    bool MouseToCell(int x, int y, int& col, int& row) const;

    // The grid's canvas; OnDrawCell draws on it.
    TCanvas& Canvas() { return ControlCanvas(); }
    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;

    void Paint(TCanvas& c) override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseMove(TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseCaptureLost() override;
    void KeyDown(WORD& key, TShiftState s) override;
    bool WantsKey(int vk) const override;
    void Loaded() override;

private:
    bool MoveTo(int col, int row);  // through OnSelectCell
    void ClampTop();
    void Layout();
    int InnerWidth() const;
    int InnerHeight() const;
    int border_ = 2;
    std::vector<int> colWidths_, rowHeights_;
    int fixedCols_ = 1, fixedRows_ = 1;
    int defaultColWidth_ = 64, defaultRowHeight_ = 24;
    int lineWidth_ = 1;
    std::uint32_t options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                             goRangeSelect;
    TScrollStyle scrollBars_ = ssBoth;
    bool defaultDrawing_ = true;
    TColor fixedColor_ = clBtnFace;
    int row_ = 1, col_ = 1, topRow_ = 1, leftCol_ = 1;
    VScrollBar bar_;
    bool barShown_ = false;
    bool selecting_ = false;

private:
    static const ComponentRegistration<TDrawGrid> registration_;  // its type and properties
};

}  // namespace ui
