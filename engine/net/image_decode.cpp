/*
 * Turns a PNG held in memory into RGBA8 pixels with libpng, in slices whose size the caller sets.
 * The constructor checks file size and signature and creates libpng's structs; the first step()
 * reads the header, checks the dimensions and sets up the conversions; later steps inflate rows
 * into one buffer. Success and refusal both go through end(), which frees libpng's structs and
 * moves the stage to Done, after which step() only returns true. libpng's errors, and the
 * deliberate stop after the last row, come back through the setjmp in step().
 */
#include "engine/net/image_decode.h"

#include <png.h>

#include <cstring>
#include <utility>

namespace dv {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Only PLTE and tRNS are kept, and neither comes near this.
constexpr png_alloc_size_t kLargestKeptChunk = 64 * 1024;

}  // namespace

// libpng reports errors by a long jump back to step(), so the functions it may jump out of
// hold no object that needs destroying.
struct ImageDecoder::State {
  enum class Stage { Header, Rows, Done };

  std::string bytes;
  ImageLimits limits;
  size_t at = 0;  // read so far
  Stage stage = Stage::Header;
  png_structp png = nullptr;
  png_infop info = nullptr;
  bool interlaced = false;
  int calls = 0;  // rows to ask libpng for: the image's height once per pass
  int call = 0;
  int dataRows = 0;  // rows that carry pixels, over all passes
  int dataRowsInflated = 0;
  bool stoppedAfterRows = false;
  DecodedImage image;
  std::optional<DecodedImage> result;
  std::string why;

  // The stage test matters: while the header is read both counts are still 0 and would compare
  // equal, which would end the reading at once.
  bool allRowsInflated() const { return stage == Stage::Rows && dataRowsInflated == dataRows; }

  // Takes the reason by value so that step() can pass `why` itself: it moves out into the
  // parameter and back in.
  void refuse(std::string reason) {
    why = std::move(reason);
    end();
  }
  // The image must move to `result` first, because end() clears `image`.
  void succeed() {
    result = std::move(image);
    end();
  }
  // Runs again from the destructor after a decoding that has ended; the null `png` then skips the
  // destroy. `why`, `result` and `at` are kept, so the accessors still answer afterwards.
  void end() {
    if (png) png_destroy_read_struct(&png, &info, nullptr);
    png = nullptr;
    info = nullptr;
    image = {};
    bytes = {};
    stage = Stage::Done;
  }

  static State& of(png_structp png) { return *static_cast<State*>(png_get_io_ptr(png)); }

  // libpng requires that an error handler does not return. The message is stored in the State
  // before the jump, when the temporary strings it was built from are already destroyed.
  static void onError(png_structp png, png_const_charp message) {
    State& s = *static_cast<State*>(png_get_error_ptr(png));
    s.why = std::string("unreadable image: ") + (message && *message ? message : "damaged");
    png_longjmp(png, 1);
  }
  static void onWarning(png_structp, png_const_charp) {}

  static void onRead(png_structp png, png_bytep into, png_size_t length) {
    State& s = of(png);
    // Once every row is inflated the rest of the file is not wanted: libpng would go on
    // inflating whatever image data follows, however much there is.
    if (s.allRowsInflated()) {
      // Tells step() that this jump means success, not damage.
      s.stoppedAfterRows = true;
      png_longjmp(png, 1);
    }
    // `at` never passes the end, so the subtraction cannot wrap, and comparing with what is left
    // avoids an overflowing `at + length`.
    if (length > s.bytes.size() - s.at) png_error(png, "the file ends early");
    std::memcpy(into, s.bytes.data() + s.at, length);
    s.at += length;
  }

  // Called for each row that carries pixels, once it is inflated and before it is stored.
  static void onRowInflated(png_structp png, png_row_infop, png_bytep) {
    ++of(png).dataRowsInflated;
  }

  bool start() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &State::onError, &State::onWarning);
    if (png) info = png_create_info_struct(png);
    return png && info;
  }

  // May jump back to step().
  void readHeader() {
    png_set_read_fn(png, this, &State::onRead);
    // The -1 extends the rule to the ancillary chunks libpng knows, except tRNS, which toRgba8()
    // needs.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(png, kLargestKeptChunk);
    png_set_compression_buffer_size(png, kReadPieceBytes);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(limits.maxWidth) ||
        h > static_cast<png_uint_32>(limits.maxHeight))
      return refuse("image of " + std::to_string(w) + "x" + std::to_string(h) +
                    " pixels is over the limit");
    // Widened to size_t before multiplying, so that the product is not computed in 32 bits where
    // size_t is wider. 1024x1024 takes 4,194,304 bytes.
    const size_t pixelBytes = size_t{w} * h * 4;
    if (pixelBytes > limits.maxPixelBytes)
      return refuse("image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels takes " +
                    std::to_string(pixelBytes) + " bytes, over the limit of " +
                    std::to_string(limits.maxPixelBytes));
    // Runs before the buffer is allocated because it confirms that a row is exactly width x 4
    // bytes, the spacing readRows() relies on. The stage changes last, once the row counts are
    // set.
    toRgba8();
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.rgba.resize(pixelBytes);
    stage = Stage::Rows;
  }

  // May jump back to step().
  void toRgba8() {
    // Each conversion covers one way a PNG can differ from RGBA8. A 4-bit grey image without tRNS
    // widens to 8 bits, then to RGB, then gains an opaque alpha: a sample of 5 comes out as 85,
    // 85, 85, 255.
    const int type = png_get_color_type(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (transparency) png_set_tRNS_to_alpha(png);
    png_set_scale_16(png);
    if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !transparency)
      png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_set_read_user_transform_fn(png, &State::onRowInflated);
    // Must follow the png_set calls: it applies them to `info`, whose row size is checked next.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t{png_get_image_width(png, info)} * 4)
      png_error(png, "rows do not come out as RGBA8");
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    interlaced = passes > 1;
    calls = passes * static_cast<int>(h);
    dataRows = 0;
    // An interlaced image has 7 passes, and libpng inflates nothing for rows outside a pass or for
    // passes without columns. An 8x8 one takes 7 x 8 = 56 calls but only 1+1+1+2+2+4+4 = 15 carry
    // pixels; a 1x8 one has columns in passes 0, 2, 4 and 6 only, so 1+1+2+4 = 8.
    for (int pass = 0; pass < passes; ++pass)
      if (!interlaced)
        dataRows += static_cast<int>(h);
      else if (PNG_PASS_COLS(w, pass) > 0)
        dataRows += static_cast<int>(PNG_PASS_ROWS(h, pass));
  }

  // The pixel bytes that call `n` to png_read_row inflates.
  size_t bytesOfCall(int n) const {
    const png_uint_32 w = static_cast<png_uint_32>(image.width);
    if (!interlaced) return size_t{w} * 4;
    // For an 8x8 interlaced image, call 20 is pass 2, row 4, with 2 pixels or 8 bytes; call 19 is
    // row 3, which that pass lacks, and costs nothing.
    const int pass = n / image.height, row = n % image.height;
    return PNG_ROW_IN_INTERLACE_PASS(row, pass) ? size_t{PNG_PASS_COLS(w, pass)} * 4 : 0;
  }

  // May jump back to step().
  void readRows(size_t budget) {
    size_t spent = 0;
    // The budget is tested before each row, so a step can overshoot it by up to one row, and a
    // budget of 0 makes no progress.
    while (call < calls && spent < budget) {
      // Every pass comes back to the same rows, and libpng merges its pixels into what earlier
      // passes left there, so the buffer has to last across steps.
      png_bytep row = image.rgba.data() + size_t(call % image.height) * image.width * 4;
      spent += bytesOfCall(call);
      png_read_row(png, row, nullptr);
      ++call;
    }
    if (call == calls) succeed();
  }
};

// A refusal here leaves the stage at Done, so step() returns before it touches libpng.
ImageDecoder::ImageDecoder(std::string bytes, const ImageLimits& limits)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.limits = limits;
  if (bytes.size() > limits.maxBytes)
    s.refuse("file of " + std::to_string(bytes.size()) + " bytes is over the limit");
  else if (bytes.size() < sizeof kPngSignature ||
           std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
    s.refuse("not a PNG file");
  else if (!s.start())
    s.refuse("no memory to decode an image");
  else
    s.bytes = std::move(bytes);
}

ImageDecoder::~ImageDecoder() {
  state_->end();
}

bool ImageDecoder::step(size_t pixelBytes) {
  State& s = *state_;
  if (s.stage == State::Stage::Done) return true;
  // Set anew on each step, since the jump target is this call's stack frame and is invalid once
  // step() returns.
  if (setjmp(png_jmpbuf(s.png))) {
    if (s.stoppedAfterRows)
      s.succeed();
    else
      s.refuse(std::move(s.why));
    return true;
  }
  if (s.stage == State::Stage::Header)
    s.readHeader();
  else
    s.readRows(pixelBytes);
  return s.stage == State::Stage::Done;
}

bool ImageDecoder::done() const {
  return state_->stage == State::Stage::Done;
}

std::optional<DecodedImage> ImageDecoder::take() {
  // Empties the stored result, so a second take() gives nothing.
  return std::exchange(state_->result, std::nullopt);
}

const std::string& ImageDecoder::why() const {
  return state_->why;
}

size_t ImageDecoder::bytesRead() const {
  return state_->at;
}

std::optional<DecodedImage> decodeImage(std::string_view bytes, const ImageLimits& limits,
                                        std::string* why) {
  ImageDecoder decoder{std::string(bytes), limits};
  // A good file takes two steps: one for the header, one for all its rows.
  while (!decoder.step(SIZE_MAX)) {
  }
  std::optional<DecodedImage> image = decoder.take();
  if (!image && why) *why = decoder.why();
  return image;
}

}  // namespace dv
