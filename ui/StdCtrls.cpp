// The simple controls: painting, input and description properties.
#include "ui/StdCtrls.h"

#include <algorithm>
#include <utility>
#include "sys/Sys.h"
#include "ui/Application.h"
#include "ui/FormDesc.h"
#include "ui/Forms.h"

namespace ui {

namespace {
// Draws the basic controls, handles their mouse and keyboard input and fills them from form
// descriptions. Setters and input handlers typically store state and call Invalidate(), and Paint
// later derives the whole look from that state. SetProperty takes another route: it writes fields
// directly, without repainting, resizing or running events, and hands names it does not know to
// the base class. Controls that size themselves to their text skip this while Loading() is true
// and catch up in Loaded(). Group rules, for latched speed buttons and radio buttons, work by
// scanning the children of the shared parent.
const std::initializer_list<std::pair<const char*, int>> kAlignments = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

// A canvas set up for drawing a control's text.
void UseFont(TCanvas& c, const TControl& ctl) {
    // Replaces the canvas font as a whole, so changes for a single paint, such as the grey that
    // TEdit uses when disabled, must come after this call.
    c.Font = ctl.Font();
    // A clear brush lets the text go over the background already painted instead of filling a box
    // behind it.
    c.Brush.Style = TBrushStyle::bsClear;
}
}  // namespace

// ---- TLabel ------------------------------------------------------------------------------
TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    width_ = 65;
    height_ = 13;
    parentColor_ = true;
}

void TLabel::SetTransparent(bool v) {
    transparent_ = v;
    Invalidate();
}
void TLabel::SetAutoSize(bool v) {
    autoSize_ = v;
    AdjustSize();
}
void TLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}
void TLabel::SetWordWrap(bool v) {
    wordWrap_ = v;
    // AdjustSize returns early when auto-sizing is off or the form is loading, so the repaint is
    // asked for separately.
    AdjustSize();
    Invalidate();
}
void TLabel::SetLayout(TTextLayout l) {
    layout_ = l;
    Invalidate();
}

void TLabel::SetCaption(const std::string& s) {
    if (s == caption_) return;
    // Asked for before and after the change: the first call covers the area of the old caption,
    // the second the area after AdjustSize may have moved or shrunk the label.
    Invalidate();
    caption_ = s;
    AdjustSize();
    Invalidate();
}

// A new font changes the text's measurements, so the size is worked out again before the repaint.
void TLabel::FontChanged() {
    AdjustSize();
    Invalidate();
}

// Fits the label to its caption: the width is that of the widest line, the height is the line
// height times the number of lines. Accelerator marks are stripped first, as in Paint, so that the
// measured text is the drawn text.
void TLabel::AdjustSize() {
    // While loading, caption, font and wrapping may still change; Loaded() does the sizing once
    // they are all set.
    if (!autoSize_ || Loading()) return;
    TCanvas& m = look::MeasureCanvas(Font());
    std::string text = look::StripAccel(caption_);
    // An empty caption is measured as one space, so the wrapper is not handed an empty string.
    std::vector<std::string> lines = look::WrapText(m, text.empty() ? " " : text, width_, wordWrap_);
    int w = 0;
    for (const auto& l : lines) w = std::max(w, m.TextWidth(l));
    int h = m.TextHeight("Hg") * static_cast<int>(lines.size());
    // With wrapping, the width is what decides the line breaks, so it is kept and the height alone
    // follows the text.
    if (wordWrap_) w = width_;
    int l = left_;
    // Keeps the right edge in place. With left 10, width 65 and a new width of 40, the left
    // becomes 10 + 65 - 40 = 35, and the right edge stays at 75.
    if (alignment_ == taRightJustify && !wordWrap_) l = left_ + width_ - w;
    SetBounds(l, top_, w, h);
}

// Makes up for the sizing skipped during loading. The base class goes first, since AdjustSize does
// nothing as long as Loading() is true.
void TLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustSize();
}

void TLabel::Paint(TCanvas& c) {
    // A transparent label leaves out the fill, so what lies beneath it shows through around the
    // letters.
    if (!transparent_) look::FillRect(c, ClientRect(), Color());
    UseFont(c, *this);
    look::DrawText(c, ClientRect(), look::StripAccel(caption_), alignment_, layout_, wordWrap_,
                   Enabled());
}

// Stores the values without the setters' resize and repaint; Loaded() fits the label afterwards. A
// result of true means the name was handled here, otherwise the base class decides.
bool TLabel::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Transparent") transparent_ = DescBool(v);
    else if (name == "AutoSize") autoSize_ = DescBool(v);
    else if (name == "Alignment") alignment_ = static_cast<TAlignment>(DescEnum(v, kAlignments));
    else if (name == "WordWrap") wordWrap_ = DescBool(v);
    else if (name == "Layout")
        layout_ = static_cast<TTextLayout>(
            DescEnum(v, {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}}));
    else return TGraphicControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TShape ------------------------------------------------------------------------------
TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
    width_ = 65;
    height_ = 65;
}

void TShape::SetShape(TShapeType s) {
    shape_ = s;
    Invalidate();
}
void TShape::SetPen(const TPen& p) {
    pen_ = p;
    Invalidate();
}
void TShape::SetBrush(const TBrush& b) {
    brush_ = b;
    Invalidate();
}

// Fits the outline inside the control, allowing for the pen being centred on the line it draws.
// With a size of 65 and a pen of 3, x is 1 and w is 63, so the box runs from 1 to 64 and the thick
// line reaches the control's edges without crossing them.
void TShape::Paint(TCanvas& c) {
    c.Pen = pen_;
    c.Brush = brush_;
    int x = pen_.Width / 2, y = x;
    int w = width_ - pen_.Width + 1, h = height_ - pen_.Width + 1;
    // A width of 0 draws a one-pixel line, but the formula above gives one pixel too many for it:
    // 65 - 0 + 1 = 66. Taking one off gives the same box as a pen of 1.
    if (pen_.Width == 0) {
        --w;
        --h;
    }
    // Shapes with equal sides use the shorter side and are centred along the longer one. With a
    // pen of 1 in a control of 100 x 60, w becomes 60 and x becomes 20, so the box runs from 20 to
    // 80.
    if (w < h && (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle)) {
        y += (h - w) / 2;
        h = w;
    } else if (h < w && (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle)) {
        x += (w - h) / 2;
        w = h;
    }
    if (shape_ == stEllipse || shape_ == stCircle) c.Ellipse(x, y, x + w, y + h);
    else c.Rectangle(x, y, x + w, y + h);
}

// Pen and brush parts arrive under dotted names, each changing one member and leaving the others
// as they were.
bool TShape::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Shape")
        shape_ = static_cast<TShapeType>(DescEnum(
            v, {{"stRectangle", stRectangle}, {"stSquare", stSquare}, {"stRoundRect", stRoundRect},
                {"stRoundSquare", stRoundSquare}, {"stEllipse", stEllipse}, {"stCircle", stCircle}}));
    else if (name == "Pen.Color") pen_.Color = DescColor(v);
    else if (name == "Pen.Width") pen_.Width = DescInt(v);
    else if (name == "Pen.Style")
        pen_.Style = static_cast<TPenStyle>(DescEnum(
            v, {{"psSolid", int(TPenStyle::psSolid)}, {"psDash", int(TPenStyle::psDash)},
                {"psDot", int(TPenStyle::psDot)}, {"psClear", int(TPenStyle::psClear)}}));
    else if (name == "Pen.Mode")
        pen_.Mode = static_cast<TPenMode>(DescEnum(
            v, {{"pmCopy", int(TPenMode::pmCopy)}, {"pmNotXor", int(TPenMode::pmNotXor)},
                {"pmXor", int(TPenMode::pmXor)}, {"pmNot", int(TPenMode::pmNot)}}));
    else if (name == "Brush.Color") brush_.Color = DescColor(v);
    else if (name == "Brush.Style")
        brush_.Style = static_cast<TBrushStyle>(DescEnum(
            v, {{"bsSolid", int(TBrushStyle::bsSolid)}, {"bsClear", int(TBrushStyle::bsClear)}}));
    else return TGraphicControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TSpeedButton ------------------------------------------------------------------------
TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    width_ = 23;
    height_ = 22;
}

void TSpeedButton::SetFlat(bool v) {
    flat_ = v;
    Invalidate();
}

// Latches or releases the button and keeps the group rule: buttons with the same parent and the
// same non-zero group index have at most one down after a button is latched here. A release is
// refused when no other button of the group is down and all-up is not allowed.
void TSpeedButton::SetDown(bool v) {
    // Group 0 means no group, and such a button cannot be latched.
    if (groupIndex_ == 0) v = false;
    if (v == down_) return;
    if (!v && !allowAllUp_) {
        // One button of a group must stay down unless the group allows all up.
        bool other = false;
        if (parent_)
            for (TControl* c : parent_->Children())
                if (auto* b = dynamic_cast<TSpeedButton*>(c))
                    if (b != this && b->groupIndex_ == groupIndex_ && b->down_) other = true;
        if (!other) return;
    }
    // Set before the siblings are released, so the group does not pass through a state with no
    // button down.
    down_ = v;
    if (v && parent_)
        for (TControl* c : parent_->Children())
            if (auto* b = dynamic_cast<TSpeedButton*>(c))
                if (b != this && b->groupIndex_ == groupIndex_ && b->down_) {
                    // Written directly rather than through SetDown, which would scan the group
                    // again for each sibling.
                    b->down_ = false;
                    b->Invalidate();
                }
    Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap& b) {
    glyph_ = b;
    Invalidate();
}

void TSpeedButton::SetEnabled(bool v) {
    // A button disabled in the middle of a press would otherwise keep its pressed state and look
    // sunken again once enabled.
    if (!v) pressed_ = false;
    TGraphicControl::SetEnabled(v);
}

// Paints the face and frame, then the glyph with the caption to its right, or the caption alone in
// the centre. A flat button gets no fill, so its background is whatever was painted beneath it.
void TSpeedButton::Paint(TCanvas& c) {
    const TRect r = ClientRect();
    const bool sunk = Pressed() || down_;
    if (!flat_) {
        look::FillRect(c, r, clBtnFace);
        // The dither is left out while the mouse holds the button down. It keeps 2 pixels clear
        // for the edge and starts odd rows one pixel later, row 2 at x = 2 and row 3 at x = 3,
        // which makes a checkerboard.
        if (down_ && !Pressed()) {
            // A latched button shows a light dither.
            for (int y = 2; y < height_ - 2; ++y)
                for (int x = 2 + (y & 1); x < width_ - 2; x += 2) c.SetPixel(x, y, clBtnHighlight);
        }
        look::DrawEdge(c, r, sunk ? look::Edge::Sunken : look::Edge::Raised);
    } else if (Enabled()) {
        // A flat button that is neither sunken nor under the mouse gets no frame, and a disabled
        // one gets none at all.
        if (sunk) look::DrawEdge(c, r, look::Edge::SunkenThin);
        else if (mouseInside_) look::DrawEdge(c, r, look::Edge::RaisedThin);
    }
    // Glyph and caption move one pixel right and down together, which gives the impression of
    // being pushed in.
    const int shift = sunk ? 1 : 0;
    TRect text = r.Offset(shift, shift);
    UseFont(c, *this);
    std::string cap = look::StripAccel(caption_);
    if (!glyph_.Empty()) {
        // The 4 is the gap between glyph and caption, counted only when there is a caption.
        int tw = cap.empty() ? 0 : c.TextWidth(cap) + 4;
        // Centres glyph, gap and caption as one block. In a button 80 wide with a glyph of 16 and
        // a caption of 30, tw is 34 and gx is (80 - 16 - 34) / 2 = 15; the caption then starts at
        // 15 + 16 + 4 = 35 and ends at 65, leaving 15 on both sides.
        int gx = (width_ - glyph_.Width() - tw) / 2 + shift;
        int gy = (height_ - glyph_.Height()) / 2 + shift;
        // Set at each paint because the glyph can be replaced at any time through Glyph() or
        // SetGlyph.
        glyph_.Transparent = true;
        c.Draw(gx, gy, glyph_);
        text.Left = gx + glyph_.Width() + 4;
        if (!cap.empty()) look::DrawText(c, text, cap, taLeftJustify, tlCenter, false, Enabled());
        return;
    }
    look::DrawText(c, text, cap, taCenter, tlCenter, false, Enabled());
}

void TSpeedButton::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft && Enabled()) {
        pressed_ = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(b, s, x, y);
}

void TSpeedButton::MouseMove(TShiftState s, int x, int y) {
    // Pressed() also depends on whether the mouse is inside, so dragging out of or back into the
    // button with the mouse held changes its look.
    if (pressed_) Invalidate();
    TGraphicControl::MouseMove(s, x, y);
}

void TSpeedButton::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft && pressed_) {
        pressed_ = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(b, s, x, y);
}

void TSpeedButton::MouseEnter() {
    // Hovering affects the look of flat buttons, and that of others just while they are pressed;
    // in other cases a repaint would change nothing.
    if (flat_ || pressed_) Invalidate();
}
void TSpeedButton::MouseLeave() {
    if (flat_ || pressed_) Invalidate();
}

// Updates the latch before calling Click(), so code run by the click reads the new Down() value.
// With all-up allowed a click toggles the button; otherwise it can just latch it, and a click on a
// button already down changes no latch.
void TSpeedButton::MouseClick() {
    pressed_ = false;
    // Needed on its own account, since SetDown returns without a repaint when the latch does not
    // change.
    Invalidate();
    if (groupIndex_ != 0) SetDown(allowAllUp_ ? !down_ : true);
    Click();
}

bool TSpeedButton::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Flat") flat_ = DescBool(v);
    else if (name == "GroupIndex") groupIndex_ = DescInt(v);
    else if (name == "AllowAllUp") allowAllUp_ = DescBool(v);
    else if (name == "Down") {
        // Tests the group index as read so far, so GroupIndex has to come before Down in the
        // description for the latch to take effect.
        down_ = DescBool(v) && groupIndex_ != 0;
    } else return TGraphicControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TButton -----------------------------------------------------------------------------
TButton::TButton(TComponent* owner) : TWinControl(owner) {
    width_ = 75;
    height_ = 25;
    SetTabStop(true);
}

void TButton::SetDefault(bool v) {
    default_ = v;
    Invalidate();
}

// Passes the modal result to the form before the base class's Click, so code run from there finds
// it already set. A button without a form, or with mrNone, just clicks.
void TButton::Click() {
    if (TForm* f = ParentForm(); f && modalResult_ != mrNone) f->SetModalResult(modalResult_);
    TWinControl::Click();
}

void TButton::Paint(TCanvas& c) {
    TRect r = ClientRect();
    look::FillRect(c, r, clBtnFace);
    // The mouse must be inside for a held press to show, whereas the space bar counts wherever the
    // mouse is.
    const bool sunk = (pressed_ && mouseInside_) || spaceDown_;
    const bool framed = default_ || Focused();
    // The black frame marks the default or focused button. It takes the outermost ring of pixels,
    // so r shrinks by one and the edge is drawn just inside it.
    if (framed) {
        c.Brush.Color = clBlack;
        c.FrameRect(r);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    if (sunk) {
        c.Brush.Color = clBtnShadow;
        c.FrameRect(r);
    } else {
        look::DrawEdge(c, r, look::Edge::Raised);
    }
    const int shift = sunk ? 1 : 0;
    UseFont(c, *this);
    // Uses the full client area rather than the shrunken r, so the caption does not jump when the
    // frame comes and goes.
    look::DrawText(c, ClientRect().Offset(shift, shift), look::StripAccel(caption_), taCenter,
                   tlCenter, false, Enabled());
    if (Focused()) look::DrawFocusRect(c, {4, 4, width_ - 4, height_ - 4});
}

void TButton::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft) {
        pressed_ = true;
        Invalidate();
    }
    TWinControl::MouseDown(b, s, x, y);
}

void TButton::MouseMove(TShiftState s, int x, int y) {
    if (pressed_) Invalidate();
    TWinControl::MouseMove(s, x, y);
}

void TButton::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft && pressed_) {
        pressed_ = false;
        Invalidate();
    }
    TWinControl::MouseUp(b, s, x, y);
}

void TButton::KeyDown(WORD& key, TShiftState s) {
    // The key is passed by reference, so the base class can change it; the test for the space bar
    // therefore comes after this call.
    TWinControl::KeyDown(key, s);
    if (key == sys::VK_SPACE) {
        spaceDown_ = true;
        Invalidate();
    }
}

// Clicks when the space bar is released, and just if this button also saw it go down. A space
// pressed elsewhere before the focus arrived does not click.
void TButton::KeyUp(WORD& key, TShiftState s) {
    TWinControl::KeyUp(key, s);
    if (key == sys::VK_SPACE && spaceDown_) {
        // Cleared before Click(), which may run code that shows another form or moves the focus.
        spaceDown_ = false;
        Invalidate();
        Click();
    }
}

void TButton::DoEnter() {
    TWinControl::DoEnter();
    Invalidate();
}
void TButton::DoExit() {
    // Losing the focus cancels a press in progress, so a later release of the mouse or space bar
    // finds nothing to act on.
    pressed_ = spaceDown_ = false;
    TWinControl::DoExit();
    Invalidate();
}

// ModalResult may be given as a plain integer or as one of the listed names, which allows results
// that have no name here.
bool TButton::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Default") default_ = DescBool(v);
    else if (name == "Cancel") cancel_ = DescBool(v);
    else if (name == "ModalResult")
        modalResult_ = v.kind == DescValue::Kind::Integer
                           ? DescInt(v)
                           : DescEnum(v, {{"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel},
                                          {"mrAbort", mrAbort}, {"mrRetry", mrRetry},
                                          {"mrIgnore", mrIgnore}, {"mrYes", mrYes}, {"mrNo", mrNo},
                                          {"mrAll", mrAll}});
    else return TWinControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TImage ------------------------------------------------------------------------------
TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    width_ = 105;
    height_ = 105;
}

TPicture& TImage::Picture() {
    // Requested before the caller has made its change, which relies on the painting itself
    // happening later.
    Invalidate();
    return picture_;
}

// Gives a canvas whose drawing ends up in the picture. A picture that is not a bitmap is first
// turned into one of the control's size, with the old graphic drawn unscaled at the top left;
// parts beyond that size are lost.
TCanvas& TImage::Canvas() {
    auto* bmp = dynamic_cast<TBitmap*>(picture_.Graphic());
    if (bmp == nullptr) {
        // At least 1 x 1, so that a control with no width or height still gets a bitmap to draw
        // on.
        TBitmap b(std::max(width_, 1), std::max(height_, 1));
        if (picture_.Graphic()) b.Canvas().Draw(0, 0, *picture_.Graphic());
        picture_.Assign(b);
        // Fetched again from the picture, because b is a local that is gone after this block and
        // the returned canvas must outlive it.
        bmp = dynamic_cast<TBitmap*>(picture_.Graphic());
        if (bmp == nullptr) throw std::runtime_error("Can only modify an image if it contains a bitmap");
    }
    Invalidate();
    return bmp->Canvas();
}

void TImage::PictureChanged() { Invalidate(); }

void TImage::SetStretch(bool v) {
    stretch_ = v;
    Invalidate();
}
void TImage::SetTransparent(bool v) {
    transparent_ = v;
    Invalidate();
}
void TImage::SetCenter(bool v) {
    center_ = v;
    Invalidate();
}
// Does not resize anything itself: Paint compares the sizes and makes the change.
void TImage::SetAutoSize(bool v) {
    autoSize_ = v;
    Invalidate();
}

void TImage::Paint(TCanvas& c) {
    TGraphic* g = picture_.Graphic();
    if (g == nullptr || g->Empty()) return;
    if (autoSize_ && (g->Width() != width_ || g->Height() != height_)) {
        // The image takes its picture's size; the rest follows at the next paint.
        SetBounds(left_, top_, g->Width(), g->Height());
    }
    // Transparency is a flag of the graphic, not of the canvas, so the control's setting is copied
    // over before each drawing.
    g->Transparent = transparent_;
    // Stretching wins over centring. When centred, a picture larger than the control gets a
    // negative offset: width 145 in 105 gives (105 - 145) / 2 = -20, which cuts both sides
    // equally.
    if (stretch_) c.StretchDraw(ClientRect(), *g);
    else if (center_) c.Draw((width_ - g->Width()) / 2, (height_ - g->Height()) / 2, *g);
    else c.Draw(0, 0, *g);
}

bool TImage::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Stretch") stretch_ = DescBool(v);
    else if (name == "Transparent") transparent_ = DescBool(v);
    else if (name == "Center") center_ = DescBool(v);
    else if (name == "AutoSize") autoSize_ = DescBool(v);
    else return TGraphicControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TPaintBox ---------------------------------------------------------------------------
TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
    width_ = 105;
    height_ = 105;
    parentColor_ = true;
}

// Ignores the canvas passed in and prepares the one that Canvas() returns, since that is where an
// OnPaint handler draws. Font and brush colour are set again at each paint, so changes left by the
// last handler do not carry over.
void TPaintBox::Paint(TCanvas&) {
    TCanvas& c = ControlCanvas();
    c.Font = Font();
    c.Brush.Color = Color();
    if (OnPaint) OnPaint(this);
}

bool TPaintBox::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "OnPaint") ctx.BindEvent(v, OnPaint);
    else return TGraphicControl::SetProperty(name, v, ctx);
    return true;
}

// ---- Check boxes and radio buttons -------------------------------------------------------
TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
    width_ = 97;
    height_ = 17;
    parentColor_ = true;
    SetTabStop(true);
}

// Runs Click() for changes made by code as well as by the user, but not while loading. Setting the
// current value again does nothing, so a handler that sets the same state does not start a loop.
void TButtonControl::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Invalidate();
    if (!Loading()) Click();
}

void TButtonControl::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}

namespace {
// The classic round radio button, 12 x 12: g gray, k black, w white, l light, f face.
const char* const kRadio[12] = {
    "....gggg....", "..ggkkkkgg..", ".gkkwwwwkkl.", ".gkwwwwwwfl.", "gkwwwwwwwwfl", "gkwwwwwwwwfl",
    "gkwwwwwwwwfl", "gkwwwwwwwwfl", ".gkwwwwwwfl.", ".gffwwwwffl.", "..llffffll..", "....llll....",
};
}  // namespace

// Draws the mark, round or square as Round() says, then the caption and a focus rectangle around
// the text. The two kinds share the layout, which reserves 13 pixels for the mark.
void TButtonControl::Paint(TCanvas& c) {
    look::FillRect(c, ClientRect(), Color());
    const int box = 13;
    const int by = (height_ - box) / 2;
    // The alignment names the caption's side: with taRightJustify the mark stands at the left
    // edge, otherwise at the right.
    const int bx = alignment_ == taRightJustify ? 0 : width_ - box;
    const bool on = Enabled();
    if (Round()) {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                TColor col;
                switch (kRadio[y][x]) {
                    case 'g': col = clBtnShadow; break;
                    case 'k': col = RGBColor(64, 64, 64); break;
                    case 'w': col = on ? clWindow : clBtnFace; break;
                    case 'l': col = clBtnHighlight; break;
                    case 'f': col = RGBColor(223, 223, 223); break;
                    // Dots in the pattern are skipped, which keeps the background visible outside
                    // the circle; col is not used for them.
                    default: continue;
                }
                c.SetPixel(bx + x, by + y, col);
            }
        // The dot is a 4 x 4 square without its four corners, 12 pixels in all.
        if (checked_)
            for (int y = 4; y < 8; ++y)
                for (int x = 4; x < 8; ++x)
                    if (!((y == 4 || y == 7) && (x == 4 || x == 7)))
                        c.SetPixel(bx + x, by + y, on ? clBlack : clBtnShadow);
    } else {
        TRect r = Bounds(bx, by, box, box);
        look::FillRect(c, r, on ? clWindow : clBtnFace);
        look::DrawEdge(c, r, look::Edge::Sunken);
        if (checked_) {
            // The tick: 7 pixels wide, 3 thick.
            const TColor k = on ? clBlack : clBtnShadow;
            const int ox = bx + 3, oy = by + 5;
            for (int i = 0; i < 7; ++i) {
                // Goes down for three columns and then up again: for i from 0 to 6 the offsets
                // from oy are 0, 1, 2, 3, 2, 1, 0, with the lowest point at i = 3.
                int y = i < 3 ? oy + i : oy + 4 - i + 2;
                for (int t = 0; t < 3; ++t) c.SetPixel(ox + i, y + t, k);
            }
        }
    }
    UseFont(c, *this);
    std::string cap = look::StripAccel(caption_);
    // The caption keeps 4 pixels from the mark. At a width of 97 it runs from 17 to 97 with the
    // mark on the left, or from 0 to 80 with the mark on the right.
    const int tx = alignment_ == taRightJustify ? box + 4 : 0;
    TRect tr{tx, 0, alignment_ == taRightJustify ? width_ : width_ - box - 4, height_};
    look::DrawText(c, tr, cap, taLeftJustify, tlCenter, false, on);
    if (Focused() && !cap.empty()) {
        int tw = c.TextWidth(cap), th = c.TextHeight(cap);
        int ty = (height_ - th) / 2;
        // Surrounds the text rather than the whole control, and is cut at the control's width when
        // the caption is longer than the room for it.
        look::DrawFocusRect(c, {tx - 1, ty - 1, std::min(tx + tw + 2, width_), ty + th + 1});
    }
}

void TButtonControl::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    // The space bar takes the same path as the mouse: MouseClick is overridden to toggle a check
    // box and to select a radio button.
    if (key == ' ') MouseClick();
}

// Checked is stored directly, so loading runs no Click() and, for a radio button, does not uncheck
// its siblings.
bool TButtonControl::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Checked") checked_ = DescBool(v);
    else if (name == "Alignment")
        alignment_ = static_cast<TAlignment>(
            DescEnum(v, {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}}));
    else return TWinControl::SetProperty(name, v, ctx);
    return true;
}

void TCheckBox::MouseClick() { SetChecked(!checked_); }

// Replaces the base version: becoming unchecked runs no Click(), and becoming checked clears the
// other radio buttons of the same parent first. Click() comes last, so code run by it sees a group
// with just this button checked.
void TRadioButton::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Invalidate();
    if (!v) return;
    if (parent_)
        for (TControl* c : parent_->Children())
            if (auto* r = dynamic_cast<TRadioButton*>(c))
                if (r != this && r->checked_) {
                    // Written directly, so a sibling losing its check goes through no further
                    // notification.
                    r->checked_ = false;
                    r->Invalidate();
                }
    if (!Loading()) Click();
}

// A click on a radio button that is already checked changes nothing and runs no Click(), as
// SetChecked returns at once.
void TRadioButton::MouseClick() { SetChecked(true); }

// ---- TEdit -------------------------------------------------------------------------------
TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    width_ = 121;
    height_ = 21;
    color_ = clWindow;
    SetTabStop(true);
}

void TEdit::SetText(const std::string& s) {
    if (s == caption_) return;
    caption_ = s;
    // Keeps the caret within the new text: a caret at 10 moves to 3 when the text shrinks to 3
    // characters. Erasing and inserting rely on this range.
    caret_ = std::min<int>(caret_, static_cast<int>(caption_.size()));
    Changed();
}

void TEdit::SetSelStart(int p) {
    // Takes positions from 0 to the text length inclusive, where the length means after the last
    // character. Callers can thus pass caret_ - 1 or caret_ + 1 without checking the ends.
    caret_ = std::clamp(p, 0, static_cast<int>(caption_.size()));
    Invalidate();
}

// Common end of each edit to the text: repaints, and reports through OnChange unless the form is
// still loading.
void TEdit::Changed() {
    Invalidate();
    if (!Loading() && OnChange) OnChange(this);
}

// Also adjusts scroll_, the first character shown, so that the caret stays visible; MouseDown
// later uses that value to turn a click into a position.
void TEdit::Paint(TCanvas& c) {
    TRect r = ClientRect();
    look::FillRect(c, r, Color());
    look::DrawEdge(c, r, look::Edge::Sunken);
    UseFont(c, *this);
    if (!Enabled()) c.Font.Color = clBtnShadow;
    // Leaves 3 pixels on each side for the sunken edge and a small margin.
    const int inner = width_ - 6;
    // Keep the caret in view.
    const std::string& t = caption_;
    int caretX = c.TextWidth(t.substr(0, static_cast<std::size_t>(caret_)));
    int scrollX = c.TextWidth(t.substr(0, static_cast<std::size_t>(scroll_)));
    // A caret left of the visible part pulls the view back to it.
    if (caret_ < scroll_) scroll_ = caret_;
    // Scrolls one character at a time until the caret fits. With 115 pixels of room, characters 8
    // wide and the caret at 20, caretX is 160; scroll_ stops at 6, where 160 - 48 = 112 fits,
    // while 5 would leave 120.
    while (scroll_ < caret_ && caretX - scrollX > inner) {
        ++scroll_;
        scrollX = c.TextWidth(t.substr(0, static_cast<std::size_t>(scroll_)));
    }
    // Measured again because scroll_ may have been moved back to the caret above without scrollX
    // following.
    scrollX = c.TextWidth(t.substr(0, static_cast<std::size_t>(scroll_)));
    const int th = c.TextHeight("Hg");
    const int ty = (height_ - th) / 2;
    TRect tr{3, 2, width_ - 3, height_ - 2};
    // Draws the whole text shifted left by the scrolled part and relies on the rectangle to clip
    // it, so the hidden characters do not cover the edge.
    c.TextRect(tr, 3 - scrollX, ty, t);
    if (Focused() && !readOnly_) {
        int x = 3 + caretX - scrollX;
        look::FillRect(c, {x, ty, x + 1, ty + th}, clBlack);
    }
}

void TEdit::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft) {
        TCanvas& m = look::MeasureCanvas(Font());
        int scrollX = m.TextWidth(caption_.substr(0, static_cast<std::size_t>(scroll_)));
        int best = 0;
        for (int i = 0; i <= static_cast<int>(caption_.size()); ++i) {
            // Finds the last caret position that is no more than 2 pixels right of the click. With
            // characters 8 wide and no scrolling, the positions lie at 3, 11 and 19: a click at 8
            // gives 0, a click at 9 gives 1.
            int cx = 3 + m.TextWidth(caption_.substr(0, static_cast<std::size_t>(i))) - scrollX;
            if (cx <= x + 2) best = i;
        }
        SetSelStart(best);
    }
    TWinControl::MouseDown(b, s, x, y);
}

// Names the same keys that KeyDown handles below; the two lists need to stay in step.
bool TEdit::WantsKey(int vk) const {
    return vk == sys::VK_LEFT || vk == sys::VK_RIGHT || vk == sys::VK_HOME || vk == sys::VK_END ||
           vk == sys::VK_DELETE;
}

void TEdit::KeyDown(WORD& key, TShiftState s) {
    TWinControl::KeyDown(key, s);
    // Read after the base class's call, which may have run code that changed the text.
    const int n = static_cast<int>(caption_.size());
    switch (key) {
        case sys::VK_LEFT: SetSelStart(caret_ - 1); break;
        case sys::VK_RIGHT: SetSelStart(caret_ + 1); break;
        case sys::VK_HOME: SetSelStart(0); break;
        case sys::VK_END: SetSelStart(n); break;
        case sys::VK_DELETE:
            // Removes the character after the caret, which itself stays put; at the end of the
            // text there is nothing to remove.
            if (!readOnly_ && caret_ < n) {
                caption_.erase(static_cast<std::size_t>(caret_), 1);
                Changed();
            }
            break;
        default: break;
    }
}

void TEdit::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    // The base class gets the key first and may set it to 0 to have it dropped.
    if (readOnly_ || key == 0) return;
    // Backspace arrives as character 8. It has to be handled before the printable test, which
    // would reject it.
    if (key == 8) {
        if (caret_ > 0) {
            caption_.erase(static_cast<std::size_t>(caret_ - 1), 1);
            --caret_;
            Changed();
        }
        return;
    }
    if (key < 32 || key > 126) return;  // printable ASCII only
    // A limit of 0 means no limit. It applies to typing; SetText and the description can store
    // longer text.
    if (maxLength_ > 0 && static_cast<int>(caption_.size()) >= maxLength_) return;
    caption_.insert(static_cast<std::size_t>(caret_), 1, key);
    ++caret_;
    Changed();
}

void TEdit::DoEnter() {
    // Entering the edit puts the caret after the last character.
    caret_ = static_cast<int>(caption_.size());
    TWinControl::DoEnter();
}
void TEdit::DoExit() { TWinControl::DoExit(); }

// Shows the text cursor unless another one was chosen for this control.
TCursor TEdit::EffectiveCursor() const { return cursor_ != crDefault ? cursor_ : crIBeam; }

// The text lives in caption_, so Text is stored there and the name Caption is refused here instead
// of reaching the base class, which might overwrite it.
bool TEdit::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Text") caption_ = DescString(v);
    else if (name == "MaxLength") maxLength_ = DescInt(v);
    else if (name == "ReadOnly") readOnly_ = DescBool(v);
    else if (name == "OnChange") ctx.BindEvent(v, OnChange);
    else if (name == "Caption") return false;
    else return TWinControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TStaticText -------------------------------------------------------------------------
TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
    width_ = 65;
    height_ = 17;
    parentColor_ = true;
}

void TStaticText::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}
void TStaticText::SetBorderStyle(TStaticBorderStyle b) {
    border_ = b;
    AdjustSize();
    Invalidate();
}
void TStaticText::SetAutoSize(bool v) {
    autoSize_ = v;
    AdjustSize();
}
void TStaticText::SetCaption(const std::string& s) {
    if (s == caption_) return;
    Invalidate();
    caption_ = s;
    AdjustSize();
    Invalidate();
}

// Sizes the control to one line of text plus the border on both sides; the top left corner stays
// in place. With a single border, text of 40 x 13 gives 42 x 15.
void TStaticText::AdjustSize() {
    if (!autoSize_ || Loading()) return;
    TCanvas& m = look::MeasureCanvas(Font());
    const int b = border_ == sbsNone ? 0 : border_ == sbsSingle ? 1 : 2;
    std::string t = look::StripAccel(caption_);
    SetBounds(left_, top_, m.TextWidth(t) + 2 * b, m.TextHeight("Hg") + 2 * b);
}

void TStaticText::Loaded() {
    TWinControl::Loaded();
    AdjustSize();
}

void TStaticText::Paint(TCanvas& c) {
    TRect r = ClientRect();
    look::FillRect(c, r, Color());
    int b = 0;
    if (border_ == sbsSingle) {
        c.Brush.Color = clBlack;
        c.FrameRect(r);
        b = 1;
    } else if (border_ == sbsSunken) {
        look::DrawEdge(c, r, look::Edge::SunkenThin);
        b = 1;
    }
    UseFont(c, *this);
    // The border's thickness is taken off each side, so the text does not run over the frame.
    look::DrawText(c, {b, b, width_ - b, height_ - b}, look::StripAccel(caption_), alignment_, tlTop,
                   false, Enabled());
}

bool TStaticText::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Alignment") alignment_ = static_cast<TAlignment>(DescEnum(v, kAlignments));
    else if (name == "AutoSize") autoSize_ = DescBool(v);
    else if (name == "BorderStyle")
        border_ = static_cast<TStaticBorderStyle>(
            DescEnum(v, {{"sbsNone", sbsNone}, {"sbsSingle", sbsSingle}, {"sbsSunken", sbsSunken}}));
    else return TWinControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TGroupBox ---------------------------------------------------------------------------
TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
    width_ = 185;
    height_ = 105;
    parentColor_ = true;
}

void TGroupBox::Paint(TCanvas& c) {
    look::FillRect(c, ClientRect(), Color());
    UseFont(c, *this);
    const int th = c.TextHeight("Hg");
    // The frame starts at half the text height, so its top line runs through the middle of the
    // caption: at a height of 13 it lies at 6.
    look::DrawEdge(c, {0, th / 2, width_, height_}, look::Edge::Etched);
    std::string cap = look::StripAccel(caption_);
    if (!cap.empty()) {
        int tw = c.TextWidth(cap);
        // Must follow the frame: it wipes the top line behind the caption, with 2 pixels to spare
        // on either side of the text, which starts at 8.
        look::FillRect(c, {6, 0, 8 + tw + 2, th}, Color());
        look::DrawText(c, {8, 0, 8 + tw, th}, cap, taLeftJustify, tlTop, false, Enabled());
    }
}

// ---- TPanel ------------------------------------------------------------------------------
TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    width_ = 185;
    height_ = 41;
}

void TPanel::SetBevelOuter(TBevelCut b) {
    outer_ = b;
    Invalidate();
}
void TPanel::SetBevelInner(TBevelCut b) {
    inner_ = b;
    Invalidate();
}
void TPanel::SetBevelWidth(int w) {
    // At least 1, since bvNone is the way to ask for no bevel.
    bevelWidth_ = std::max(w, 1);
    Invalidate();
}
void TPanel::SetBorderWidth(int w) {
    borderWidth_ = std::max(w, 0);
    Invalidate();
}
void TPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}

// Works inwards: outer bevel, border, inner bevel, then the caption in what is left. At 185 x 41
// with a raised outer bevel of 1, a border of 2 and a lowered inner bevel of 1, r goes from (1, 1,
// 184, 40) to (3, 3, 182, 38) to (4, 4, 181, 37).
void TPanel::Paint(TCanvas& c) {
    TRect r = ClientRect();
    look::FillRect(c, r, Color());
    auto bevel = [&](TBevelCut cut) {
        // Returns without shrinking r, unlike bvSpace, which draws nothing below but still takes
        // up the bevel's width.
        if (cut == bvNone) return;
        for (int i = 0; i < bevelWidth_; ++i) {
            if (cut == bvRaised) look::DrawEdge(c, r, look::Edge::RaisedThin);
            else if (cut == bvLowered) look::DrawEdge(c, r, look::Edge::SunkenThin);
            r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        }
    };
    bevel(outer_);
    r = {r.Left + borderWidth_, r.Top + borderWidth_, r.Right - borderWidth_, r.Bottom - borderWidth_};
    bevel(inner_);
    UseFont(c, *this);
    TRect tr{r.Left + 1, r.Top, r.Right - 1, r.Bottom};
    look::DrawText(c, tr, look::StripAccel(caption_), alignment_, tlCenter, false, Enabled());
}

namespace {
const std::initializer_list<std::pair<const char*, int>> kBevels = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
}

// Repeats the lower limits of the setters, because the fields are written directly.
bool TPanel::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "BevelOuter") outer_ = static_cast<TBevelCut>(DescEnum(v, kBevels));
    else if (name == "BevelInner") inner_ = static_cast<TBevelCut>(DescEnum(v, kBevels));
    else if (name == "BevelWidth") bevelWidth_ = std::max(DescInt(v), 1);
    else if (name == "BorderWidth") borderWidth_ = std::max(DescInt(v), 0);
    else if (name == "Alignment") alignment_ = static_cast<TAlignment>(DescEnum(v, kAlignments));
    else return TWinControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TProgressBar ------------------------------------------------------------------------
TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    width_ = 150;
    height_ = 16;
}

void TProgressBar::SetMin(int v) {
    min_ = v;
    // Pulls the position up to the new minimum, as SetMax pulls it down to the new maximum.
    position_ = std::max(position_, min_);
    Invalidate();
}
void TProgressBar::SetMax(int v) {
    max_ = v;
    position_ = std::min(position_, max_);
    Invalidate();
}

void TProgressBar::SetPosition(int v) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow; with such a range the position becomes min_.
    v = std::clamp(v, min_, std::max(min_, max_));
    if (v == position_) return;
    position_ = v;
    if (Loading()) return;
    // Repaints at once instead of waiting for the message loop, so the bar moves while its caller
    // is still busy.
    Repaint();
}

void TProgressBar::StepIt() { StepBy(step_); }

void TProgressBar::StepBy(int delta) {
    // Stepping past the end wraps to the start, as the classic control does.
    int p = position_ + delta;
    // From 95 a step of 10 gives 105, which becomes 0 + (105 - 100) = 5 in the default range.
    // Landing exactly on the maximum stays there, and a negative step below the minimum is stopped
    // by SetPosition.
    if (p > max_) p = min_ + (p - max_);
    SetPosition(p);
}

void TProgressBar::Paint(TCanvas& c) {
    TRect r = ClientRect();
    look::FillRect(c, r, clBtnFace);
    look::DrawEdge(c, r, look::Edge::SunkenThin);
    // An empty or reversed range leaves an empty bar and avoids dividing by zero below.
    if (max_ <= min_) return;
    const TRect in{2, 2, width_ - 2, height_ - 2};
    const int span = in.Width();
    // Scales the position to pixels, in 64 bits so that the product does not overflow for large
    // ranges. At the default size the span is 146, so position 50 of 0 to 100 fills 73.
    const int filled = static_cast<int>(static_cast<long long>(span) * (position_ - min_) / (max_ - min_));
    // Blocks are two thirds as wide as they are high, at least 4 pixels, with gaps of 2. At the
    // default height of 16 that is 8 pixels per block; a fill of 73 starts blocks at 0, 10 and so
    // on to 70, each drawn whole, and the last is cut where the bar ends.
    const int block = std::max(in.Height() * 2 / 3, 4);
    for (int x = 0; x < filled; x += block + 2)
        look::FillRect(c, {in.Left + x, in.Top, in.Left + std::min(x + block, span), in.Bottom},
                       clHighlight);
}

// Stores the numbers as given, without clamping the position, so Position may come before Min and
// Max in the description.
bool TProgressBar::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Min") min_ = DescInt(v);
    else if (name == "Max") max_ = DescInt(v);
    else if (name == "Position") position_ = DescInt(v);
    else if (name == "Step") step_ = DescInt(v);
    else return TWinControl::SetProperty(name, v, ctx);
    return true;
}

}  // namespace ui
