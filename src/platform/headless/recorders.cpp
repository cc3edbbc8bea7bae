/*
 * Turns what the display shows into records: each text it draws becomes a line held in memory, and
 * page 0 becomes a PNG file written through libpng, where a failure comes back as false.
 */
#include "platform/headless/recorders.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/ega_palette.h"

namespace truv {

void TextLog::Attach(Display& display) {
  // The observer holds this log's address, so the log must stay where it is for as long as the
  // display may call it.
  display.set_text_observer([this](int row, int col, Colour colour, std::string_view bytes) {
    lines_.push_back(std::to_string(row) + " " + std::to_string(col) + " " +
                     std::to_string(colour) + " " + std::string(bytes));
  });
}

bool WriteScreenshot(const Display& display, const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file)
    return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports an error in the calls below by jumping back here; the file's owner still closes
  // it on return.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, Display::kWidth, Display::kHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i] = {kEgaPalette[i].r, kEgaPalette[i].g, kEgaPalette[i].b};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  const Display::Page& page = display.page(0);
  // A pixel is one byte, its palette index, so row 2 starts at byte 1280.
  for (int y = 0; y < Display::kHeight; ++y) {
    png_write_row(png, const_cast<png_bytep>(page.data() + y * Display::kWidth));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail only at the close, so its result counts; release keeps the deleter
  // from closing again.
  return std::fclose(file.release()) == 0;
}

}  // namespace truv
