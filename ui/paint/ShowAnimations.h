#pragma once
// The show animations a form plays on its first paint, and the one player of ten-frame
// plans that the show and close animations share.
#include <windows.h>

#include <vector>

#include "base/ByteBlock.h"
#include "ui/paint/AnimationPlans.h"

// How a frame takes the window's image.
enum class FrameDraw {
    stretch,  // a scaled copy replaces the frame's top-left w x h
    blend,    // a scaled per-pixel-alpha blend over what the earlier frames left
};

// Plays the rows of a ten-frame plan: a presented row draws the whole source (its window
// rectangle's size) into frame's top-left w x h and puts that on the screen at the row's
// rectangle and alpha; a row with a streak clears the frame to white and draws
// streakPicture over it. Every row's pause follows, presented or not.
void playFramePlan(HWND window, const std::vector<AnimationFrame>& plan, HDC source, int sourceWidth,
                   int sourceHeight, HDC frame, FrameDraw draw, const ByteBlock& streakPicture = ByteBlock());

// window: a skinned form's window; layered: the form's per-pixel-alpha mode. A form that is
// not layered is layered for the animation only.
void showZoom(HWND window, int layered);
void showFade(HWND window, int layered);
void showZoomBounce(HWND window, int layered);
void showFromLeft(HWND window, int layered);
void showFromRight(HWND window, int layered);
void showFromBottom(HWND window, int layered);
void showFromTop(HWND window, int layered);
void showOpenVertical(HWND window, int layered);
void showOpenHorizontal(HWND window, int layered);
void showFlip3D(HWND window, int layered);

// 1 on a skinned form's window, the only kind an animation can compose.
bool isSkinnedWindow(HWND window);
