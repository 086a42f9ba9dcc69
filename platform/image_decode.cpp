// PNG (libpng) and JPEG (libjpeg) decoding into RGBA8, chosen by signature.
#include <png.h>
#include <stdio.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

#include "platform/files.h"
#include "platform/gfx.h"

namespace plat::detail {

namespace {

// Turns PNG and JPEG data in memory into tightly packed RGBA8, trying PNG first and then JPEG.
// Both libraries report fatal errors by a longjmp back to the setjmp in the decoder, which frees
// the library's state and returns false. The output size is written only on success, while the
// pixel vector may already have been resized by a decode that fails later.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// png_error does not return, so the copy runs only when n bytes remain; pos never passes size,
// which keeps the subtraction from wrapping.
void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (src->size - src->pos < n) png_error(png, "truncated image");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

void pngWarning(png_structp, png_const_charp) {}

// mgr must stay the first member: libjpeg holds a pointer to it, and jpegFail casts that back to
// the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg's own error_exit ends the process; jumping out instead lets decodeJpeg return false.
void jpegFail(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(err->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

constexpr int kMaxSide = 16384;

}  // namespace

bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& w, int& h) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource src{data, size, 0};
    std::vector<png_bytep> rows;
    // Set before the first read, as errors from here on, including the png_error calls below, land
    // here. rows is declared above it, so the jump skips no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, pngRead);
    png_read_info(png, info);
    png_uint_32 pw = png_get_image_width(png, info), ph = png_get_image_height(png, info);
    if (pw == 0 || ph == 0 || pw > kMaxSide || ph > kMaxSide) png_error(png, "bad size");
    // type is the file's own colour type; the steps below bring each kind to four 8-bit channels.
    // The filler adds an alpha of 255 only where none came from the file or its tRNS chunk.
    int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Rows are written pw * 4 bytes apart straight into rgba, so a longer row would run into the
    // next or past the end.
    if (png_get_rowbytes(png, info) != pw * 4) png_error(png, "unexpected row size");
    rgba.assign(static_cast<size_t>(pw) * ph * 4, 0);
    rows.resize(ph);
    for (png_uint_32 y = 0; y < ph; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * pw * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

bool decodeJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& w, int& h) {
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return false;
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.emit_message = jpegQuiet;
    std::vector<uint8_t> row;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header fills in default settings, so this must follow it, and
    // jpeg_start_decompress must come after.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    int jw = static_cast<int>(info.output_width), jh = static_cast<int>(info.output_height);
    if (jw <= 0 || jh <= 0 || jw > kMaxSide || jh > kMaxSide || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    rgba.assign(static_cast<size_t>(jw) * jh * 4, 255);
    row.resize(static_cast<size_t>(jw) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rp = row.data();
        // Taken before the read, which advances output_scanline.
        int y = static_cast<int>(info.output_scanline);
        jpeg_read_scanlines(&info, &rp, 1);
        uint8_t* out = rgba.data() + static_cast<size_t>(y) * jw * 4;
        for (int x = 0; x < jw; ++x) {
            out[4 * x] = row[3 * x];
            out[4 * x + 1] = row[3 * x + 1];
            out[4 * x + 2] = row[3 * x + 2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    w = jw;
    h = jh;
    return true;
}

bool decodeImageFile(const std::string& path, std::vector<uint8_t>& rgba, int& w, int& h) {
    FileRef f = openRead(path);
    if (!f) return false;
    if (decodePng(f->data, f->size, rgba, w, h)) return true;
    return decodeJpeg(f->data, f->size, rgba, w, h);
}

}  // namespace plat::detail
