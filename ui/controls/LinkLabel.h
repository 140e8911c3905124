#pragma once
// The windowless hyperlink: one line of text that takes a hover colour under the mouse and
// a visited colour once opened, shows the hand cursor, and opens its address through the
// shell on a click, unless its own click routine says no.
#include <windows.h>

#include "base/ByteBlock.h"
#include "ui/controls/Control.h"

struct LinkLabelCreate {
    HWND parent = nullptr;
    int container = 0;
    int x = 0, y = 0;
    int width = 150, height = 25;
    Text text;
    Text url;
    COLORREF hoverColour = RGB(49, 106, 197);
    COLORREF visitedColour = 128;
    int backColour = 0;
    int backAlpha = 0;
    int framed = 0;
    COLORREF frameColour = 0;
    const kx::NinePatchSkin* skin = nullptr;
};

class LinkLabel : public Control {
public:
    LinkLabel() = default;
    LinkLabel(const LinkLabel&) = default;
    LinkLabel& operator=(const LinkLabel&) = default;

    int create(const LinkLabelCreate& c);
    Text url(std::optional<Text> value = {});
    // Stored and handed back; never drawn.
    Text extraText(std::optional<Text> value = {});
    // Marks the link visited (one repaint) and opens a non-empty address; returns 1.
    int open();
    // The normal colour is the font's; each colour given replaces its own, then a repaint.
    void setColors(std::optional<COLORREF> normal = {}, std::optional<COLORREF> hover = {},
                   std::optional<COLORREF> visited = {});
    int visited() const { return visited_; }
    // Called with the item index on a click: 1 opens, anything else does not. 0 removes it.
    void setLinkClickRoutine(RoutineAddress routine) { linkClickRoutine_ = routine; }
    int hovered() const { return hovered_; }
    int inset() const { return inset_; }
    COLORREF hoverColour() const { return hoverColour_; }
    COLORREF visitedColour() const { return visitedColour_; }

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(int state) override;
    void onDestroy() override;

private:
    int openOnClick_ = 1;
    COLORREF hoverColour_ = 0;
    COLORREF visitedColour_ = 0;
    int inset_ = 0;
    COLORREF frameColour_ = 0;
    int cornerValue_ = 0;
    int visited_ = 0;
    Text url_;
    Text extraText_;
    int hovered_ = 0;
    RoutineAddress linkClickRoutine_ = 0;
};
