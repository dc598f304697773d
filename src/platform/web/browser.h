#pragma once

// The functions of library_velmira.js: the only way the web layer reaches the browser.

#include <cstddef>
#include <cstdint>

extern "C" {

void velmira_web_start();
double velmira_web_now();
// Calls back velmira_timer after delay ms, replacing any call still waiting; a negative delay
// only cancels.
void velmira_web_arm_timer(int delay);
// Full screen or the window, with a picture of 800 x height game pixels; the page then tells
// its space for it through velmira_fit.
void velmira_web_layout(int fullScreen, int height);
// The canvas and the hint layer become width x height device pixels, shown at their size.
void velmira_web_canvas(int width, int height);
// Where on the canvas the page's gestures may begin and how far a finger travels for a column:
// the toolbar strip's rows and a well column's width, in the canvas's device pixels.
void velmira_web_touch_geometry(int stripRows, double columnWidth);
// The game's own picture has width x height pixels; the tests read it through
// velmira_game_picture.
void velmira_web_game_picture(int width, int height);
// What changed in the game, in words, for the page's live region (UTF-8, NUL-terminated).
void velmira_web_say(const char* words);
// Puts the w x h area at (x, y) of an RGBA picture of width x height bytes * 4 on the screen
// (layer 0) or the hint layer above it (layer 1).
void velmira_web_put(int layer, const std::uint8_t* pixels, int width, int height, int x, int y,
                     int w, int h);
// Shows or hides the hint layer; hidden, it is cleared and the browser no longer composes it.
void velmira_web_hint_shown(int shown);
void velmira_web_frame_shown();
void velmira_web_cursor(int kind);  // 0 arrow, 1 hand, 2 none
int velmira_web_cue_load(int id, const std::uint8_t* wav, std::size_t length);
void velmira_web_cue_play(int id);
void velmira_web_audible(int on);
// The n-th connected gamepad, 0 when there are fewer: its index and a number made of its name,
// which tell it apart, the direction pad (bits up, down, left, right), buttons 1 to 32 (bit n
// for button n + 1), then 16 axes from -32768 to 32767 (0 beyond those it has).
inline constexpr int WebPadValues = 4 + 16;
int velmira_web_pad(int n, std::int32_t* out);
int velmira_web_storage_usable();
// Texts are UTF-8 bytes with their length; a NUL is a character like any other. Read gives -1
// for no item, -2 when the storage cannot be used, else the item's whole length, and copies
// its first size bytes at most.
int velmira_web_storage_read(const char* name, char* buffer, int size);
int velmira_web_storage_write(const char* name, const char* text, int length);
// 1 moved; 0 refused, the item stays; -1 no room even for one copy, the item is gone.
int velmira_web_storage_move(const char* from, const char* to);
void velmira_web_error(char* buffer, int size);
void velmira_web_open_url(const char* url);
void velmira_web_end();
}
