#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/row_set.h"
#include "platform/span_fill.h"

namespace truv {

using Colour = std::uint8_t;  // EGA colour number 0 to 15

// The 640 x 350 16-colour screen with two pages. Page 0 is shown and drawn on;
// page 1 is only ever a saved copy. Every operation clips to the screen.
class Display {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 350;
  static constexpr int kTextRows = 25;
  static constexpr int kTextColumns = 80;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 14;
  using Page = std::array<Colour, kWidth * kHeight>;
  // Called for every text written: row, column, colour, the bytes as written.
  using TextObserver = std::function<void(int, int, Colour, std::string_view)>;

  Display();                                                 // both pages black
  void SetMode();                                            // both pages black
  void Pixel(int x, int y, Colour colour);                   // one pixel of page 0
  Colour PixelAt(int x, int y, int page = 0) const;          // 0 outside the screen
  void Line(int x0, int y0, int x1, int y1, Colour colour);  // Bresenham, ends included
  void Box(int x0, int y0, int x1, int y1, Colour colour);   // outline, corners included
  void FilledBox(int x0, int y0, int x1, int y1, Colour colour);
  void Circle(int cx, int cy, int radius_x, Colour colour);  // 4:3 aspect-corrected outline
  void FloodFill(int x, int y, Colour fill, Colour border);  // 4-connected, bounded by border
  // Circle(cx, cy, radius_x, border), then FloodFill(x, y, fill, border): the same
  // pixels, filled straight by rows where the circle's inside holds no border.
  void CircleFilledFrom(int cx, int cy, int radius_x, Colour border, int x, int y, Colour fill);
  void PutPixels(int x, int y, int width, int height, std::span<const Colour> pixels);
  // Page 0's rows top to bottom (as far as they lie on the screen), for the
  // caller to write every pixel of, as PutPixels of whole rows would.
  std::span<Colour> RowsToWrite(int top, int bottom);
  void CopyPage(int from, int to);                                     // whole page
  void Text(int row, int col, Colour colour, std::string_view bytes);  // 8 x 14 cells on black

  const Page& page(int index) const;
  // Grows whenever page 0 changes, so a backend presents only changed frames.
  std::uint64_t generation() const { return generation_; }
  void set_text_observer(TextObserver observer) { text_observer_ = std::move(observer); }

  // Vertical radius of a circle drawn with the given horizontal radius.
  static int VerticalRadius(int radius_x);

 private:
  // Page 0's pixels in columns left to right of rows top to bottom are about to change.
  void Touch(int left, int right, int top, int bottom);
  // The same, where every pixel of those rows is about to be written.
  void TouchWholeRows(int top, int bottom);
  // Gives the blank rows top to bottom of a page their black bytes.
  void Clean(int page, int top, int bottom) const;
  void Plot(int x, int y, Colour colour);
  // Copies the pixels of the bands first to last, rows top to bottom, from one
  // page to the other.
  void CopyBands(int from, int to, int first_band, int last_band, int top, int bottom);
  void FilledColumn(int x, int y0, int y1, Colour colour);  // y0 to y1, both included
  // Colours page 0's pixels, clipped, without a look at its rows: a column, and a
  // filled box with its edges.
  void PaintColumn(int x, int y0, int y1, Colour colour);
  void PaintRows(int x0, int y0, int x1, int y1, Colour colour);
  // Fills the inside of the circle at (cx, cy) when (x, y) lies inside and no
  // pixel there has the border colour; returns whether it did. inner[dy], for dy
  // from 0 to the vertical radius, is how far from the centre the outline's
  // nearest pixel in rows cy + dy and cy - dy lies.
  bool FillCleanInside(int cx, int cy, std::span<const int> inner, Colour fill, Colour border);
  // Whether (x, y) lies inside such a circle's outline.
  static bool InsideOutline(int cx, int cy, std::span<const int> inner, int x, int y);
  // The flood fill on page 0, found pixel run by pixel run.
  void FillAnew(int x, int y, Colour fill, Colour border);
  // Forgets the fills that pixels from left to right, top to bottom may change.
  void ForgetFillsNear(int left, int right, int top, int bottom);

  // A blank row is black whatever its bytes hold: a new mode only marks the rows,
  // which get their black bytes when they are first drawn on or looked at.
  mutable std::array<Page, 2> pages_;
  mutable std::array<RowSet<kHeight>, 2> blank_rows_;
  // Copying and clearing leave out the rows known to need nothing, and copying
  // the bands of columns where nothing was drawn since the pages were the same.
  static constexpr int kBandWidth = 64;
  static constexpr int kBands = kWidth / kBandWidth;
  static_assert(kBands * kBandWidth == kWidth);
  std::array<RowSet<kHeight>, kBands> differing_rows_;  // by band, where the pages may differ
  std::array<RowSet<kHeight>, 2> inked_rows_;  // where a page's bytes may hold other than black
  std::uint64_t generation_ = 0;
  SpanFill span_fill_{kWidth, kHeight};
  // A fill from where one started before reaches the same pixels while no pixel
  // within one of them has changed (a fill's own pixels stay other than the
  // border), so it paints the runs of pixels found then. A fill is found on a
  // copy of the pixels around its start, where it reaches no further.
  struct Run {
    int y = 0;
    int left = 0;
    int right = 0;
  };
  struct KnownFill {
    bool valid = false;
    int x = 0;
    int y = 0;
    Colour border = 0;
    SpanFill::Reach reach;
    std::vector<Run> runs;  // top to bottom
  };
  KnownFill* FindKnownFill(int x, int y, Colour border);
  KnownFill& FreeKnownFill();  // an invalid one, or the next in turn made invalid
  // The fill from (x, y) found on the copy, into into; false when it may reach
  // beyond the copy.
  bool ProbeFill(int x, int y, Colour border, KnownFill& into);
  std::array<KnownFill, 4> known_fills_;
  std::size_t next_known_fill_ = 0;
  static constexpr int kProbeWidth = 128;
  static constexpr int kProbeHeight = 64;
  std::array<Colour, kProbeWidth * kProbeHeight> probe_;
  SpanFill probe_fill_{kProbeWidth, kProbeHeight};
  TextObserver text_observer_;
};

}  // namespace truv
