/*
 * Makes small media files in memory, so tests can produce PNG, JPEG, Ogg Vorbis and ICO data
 * without stored samples. Each encoder takes plain pixels or interleaved samples and returns the
 * finished bytes, which can be registered, decoded or passed to writeFile(). toneOgg() builds on
 * encodeOgg(), while icoWithImage() wraps an image that is already encoded.
 */
#include "tests/support/media_writers.h"

#include <png.h>
#include <vorbis/vorbisenc.h>
#include <cstdio>
#include <jpeglib.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace {
void pngWrite(png_structp png, png_bytep data, png_size_t n) {
    // The pointer is the output vector that encodePng() hands to png_set_write_fn().
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void pngFlush(png_structp) {}
}  // namespace

std::vector<uint8_t> encodePng(const uint8_t* rgba, int w, int h) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, after which the structures are freed
    // and an empty result is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, const_cast<uint8_t*>(rgba) + static_cast<size_t>(y) * w * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> encodeJpeg(const uint8_t* rgba, int w, int h, int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The standard handler ends the process on a fatal error, so there is no jump point here as
    // there is in encodePng().
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // The library allocates the output block and updates both variables; it has to be released
    // with free() after the bytes are copied out.
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    while (info.next_scanline < info.image_height) {
        const uint8_t* src = rgba + static_cast<size_t>(info.next_scanline) * w * 4;
        // JPEG has no alpha channel, so each row is repacked from four bytes per pixel to three
        // and the fourth is dropped.
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) row[3 * x + c] = src[4 * x + c];
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&info, &rp, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&info);
    std::free(mem);
    return out;
}

std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, int channels, int rate, float quality) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number, so it does not vary from run to run.
    ogg_stream_init(&os, 1234);
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    // Appends a page, header before body. The loop below flushes the three header packets out at
    // once, because Vorbis audio must begin on a fresh page.
    auto emit = [&](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    while (ogg_stream_flush(&os, &og)) emit(og);
    // Samples are interleaved, and an incomplete last frame is left out: 5 samples in 2 channels
    // make 2 frames.
    size_t frames = samples.size() / channels;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        // For 2500 frames the rounds take 1024, 1024 and 452, and a fourth round with 0 closes the
        // stream.
        size_t n = std::min<size_t>(1024, frames - done);
        if (n == 0) {
            // Writing zero frames tells the encoder that the input is over, so that it marks the
            // last packet as the end.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buf[c][i] = samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        // One round of input can complete several blocks or none, so each stage is drained before
        // more samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    emit(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // After the closing round, what is still buffered is forced out as pages. Setting eos
        // afterwards ends the loop even if no page carried the end mark.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) {
                emit(og);
                if (ogg_page_eos(&og)) eos = true;
            }
            eos = true;
        }
    }
    // Released in reverse order of set-up; vi goes last because the encoder state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::vector<uint8_t> toneOgg(double seconds, double hz, int channels, int rate, float amplitude) {
    // The fraction is cut off: 0.5 seconds at 44100 gives 22050 frames.
    size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<float> s(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        // The phase is computed from the frame index, not summed up, so rounding errors do not
        // grow along the tone.
        float v = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
        for (int c = 0; c < channels; ++c) s[i * channels + c] = v;
    }
    return encodeOgg(s, channels, rate);
}

std::vector<uint8_t> icoWithImage(const std::vector<uint8_t>& image, int w, int h, int bpp) {
    // The ICO header in little-endian pairs: reserved 0, type 1 for an icon, and a count of one
    // image.
    std::vector<uint8_t> out = {0, 0, 1, 0, 1, 0};
    auto u16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // Width and height have one byte each, and the format writes 256 as 0.
    out.push_back(static_cast<uint8_t>(w >= 256 ? 0 : w));
    out.push_back(static_cast<uint8_t>(h >= 256 ? 0 : h));
    out.push_back(0);
    out.push_back(0);
    u16(1);
    u16(static_cast<uint32_t>(bpp));
    u32(static_cast<uint32_t>(image.size()));
    // The image data starts after the 6-byte header and the single 16-byte directory entry, 6 + 16
    // = 22.
    u32(22);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // If the path cannot be opened, the stream is already failed, the write does nothing and the
    // result is false.
    return static_cast<bool>(out);
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
