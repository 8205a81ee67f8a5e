// What the page does for the web backend (platform/web/library.js). Sizes and places are in
// device pixels; surfaces are numbered as the backend numbers them.
#pragma once

#include <cstdint>

extern "C" {

// Blocks the program (the browser's event loop runs on) until input arrives or, when
// milliseconds is not negative, that time has passed.
void web_wait(int milliseconds);
// Ends the program's wait once the current event handler has returned.
void web_resume_soon();

void web_create_window(uint32_t id, int captioned, const char *title);
void web_destroy_window(uint32_t id);
// x, y: the top-left pixel of the caption (captioned) or of the surface.
void web_place_window(uint32_t id, int x, int y, int width, int height, int captionHeight,
                      int scale);
void web_show_window(uint32_t id, int shown, int stacking);
void web_title_window(uint32_t id, const char *title);
// RGBA rows into the client (part 0) or the caption (part 1), from row `top` down.
void web_put_pixels(uint32_t id, int part, const uint8_t *pixels, int width, int height, int top);

// The surface under the page point (client pixels of the page), or `captured` wherever the
// point is; writes the point in that surface's pixels to position[0], position[1]. 0: none.
uint32_t web_locate(uint32_t captured, int clientX, int clientY, int scale, int32_t *position);
void web_focus_keys();

// The text the program put on the clipboard, for the copy or cut the browser does next.
void web_copied(const char *text);

// A parameter of the page's address (?name=value); 0 when it is not there.
int web_query_setting(const char *name, char *value, int size);
void web_warn(const char *text);
void web_program_ended(int code);
}
