#include "platform/headless/recorders.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/ega_palette.h"

namespace truv {

bool ParseDateTime(std::string_view text, DateTime* when) {
  if (text.size() != 19)
    return false;
  auto number = [&](std::size_t at, std::size_t width, int* out) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
      if (text[i] < '0' || text[i] > '9')
        return false;
      value = value * 10 + (text[i] - '0');
    }
    *out = value;
    return true;
  };
  DateTime parsed;
  const bool digits = number(0, 4, &parsed.year) && number(5, 2, &parsed.month) &&
                      number(8, 2, &parsed.day) && number(11, 2, &parsed.hour) &&
                      number(14, 2, &parsed.minute) && number(17, 2, &parsed.second);
  const bool separators =
      text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' && text[16] == ':';
  if (!digits || !separators)
    return false;
  if (parsed.month < 1 || parsed.month > 12 || parsed.day < 1 || parsed.day > 31 ||
      parsed.hour > 23 || parsed.minute > 59 || parsed.second > 59) {
    return false;
  }
  *when = parsed;
  return true;
}

void TextLog::Attach(Display& display) {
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
  for (int y = 0; y < Display::kHeight; ++y) {
    png_write_row(png, const_cast<png_bytep>(page.data() + y * Display::kWidth));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file.release()) == 0;
}

}  // namespace truv
