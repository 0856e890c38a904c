#include "JpegCodec.h"

#include "Bitmap.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
// The warning codes (after jpeglib.h, which it needs).
#include <jerror.h>

namespace qiro {

namespace {

// libjpeg reports fatal errors by calling error_exit, whose default ends the
// process. Ours jumps back to the decoding function instead. The functions
// holding a setjmp() own no object with a destructor, so the jump skips no
// C++ clean-up; the pixels are allocated through allocateBgr() into an image
// that lives in the caller's frame.
struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg sees only this part
    std::jmp_buf jump;
    // The entropy decoder needed bits past the end of the data (the rest of
    // the picture was made of zeros), and the iMCU row it was decoding then.
    bool dataMissing = false;
    JDIMENSION missingFromRow = 0;
    // The source reached the end of the file before an end-of-image marker.
    bool endReached = false;
};

[[noreturn]] void failJump(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Warnings and traces are not printed (a corrupt file is no event for stderr).
void silentOutput(j_common_ptr) {}

// Notes the warnings that tell a file cut short. An end of data alone is no
// damage (many writers drop the end-of-image marker); at the end of the data,
// the entropy decoder asking for bits that are not there is.
void noteWarning(j_common_ptr cinfo, int level)
{
    if (level != -1 || !cinfo->is_decompressor) return;
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (err->pub.msg_code == JWRN_JPEG_EOF) err->endReached = true;
    if (err->pub.msg_code == JWRN_HIT_MARKER && !err->dataMissing) {
        err->dataMissing = true;
        err->missingFromRow = d->input_iMCU_row;
    }
}

// True when every coefficient of every component was refined to its last
// bit by the scans read: a progressive file that lost its last scans fails.
bool progressionComplete(j_decompress_ptr cinfo)
{
    if (!cinfo->coef_bits) return true;
    for (int c = 0; c < cinfo->num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (cinfo->coef_bits[c][k] != 0) return false;
    return true;
}

// The most picture rows that the entropy-coded data of a Huffman-coded file
// of `size` bytes can hold: every block of every component costs at least
// one bit in the first scan that carries it. Arithmetic coding has no such
// floor (all rows are possible).
JDIMENSION rowsTheDataCanHold(j_decompress_ptr cinfo, unsigned long size)
{
    if (cinfo->arith_code) return cinfo->image_height;
    const qint64 bits = qint64(size) * 8;
    qint64 rows = cinfo->image_height;
    for (int c = 0; c < cinfo->num_components; ++c) {
        const jpeg_component_info& comp = cinfo->comp_info[c];
        if (comp.h_samp_factor < 1 || comp.v_samp_factor < 1) continue;
        const qint64 compWidth =
            (qint64(cinfo->image_width) * comp.h_samp_factor + cinfo->max_h_samp_factor - 1) /
            cinfo->max_h_samp_factor;
        const qint64 blocksPerRow = (compWidth + DCTSIZE - 1) / DCTSIZE;
        // Block rows that can be paid for, plus the one being paid for,
        // in picture rows.
        const qint64 blockRows = bits / blocksPerRow + 1;
        const qint64 pictureRows =
            blockRows * DCTSIZE * cinfo->max_v_samp_factor / comp.v_samp_factor;
        rows = std::min(rows, pictureRows);
    }
    return JDIMENSION(rows);
}

// A progressive file may hold any number of scans, each a pass over the whole
// coefficient buffer; a hostile file of a few kilobytes could keep the decoder
// busy for seconds. Real files have a dozen scans at most (libjpeg's own
// progression writes ten, other encoders a few more). The scans are counted
// in the file before anything is decoded, and so is their work: scans times
// pixels.
constexpr int kMaxScans = 64;
constexpr qint64 kMaxScanWork = 16 * kMaxPixels;

void limitScans(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        (*cinfo->err->error_exit)(cinfo);
}

// The number of start-of-scan markers of a JPEG file, found by walking its
// marker segments and skipping the entropy-coded data after each scan
// header; counting stops past `stop`.
int countScans(const unsigned char* data, unsigned long size, int stop)
{
    int scans = 0;
    unsigned long at = 2; // after the start-of-image marker
    while (at + 1 < size && scans <= stop) {
        if (data[at] != 0xFF) {
            ++at;
            continue;
        }
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9) break; // end of image
        if (marker == 0x01 || marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // no length follows
            continue;
        }
        if (at + 3 >= size) break;
        const unsigned long length = (unsigned long)(data[at + 2]) << 8 | data[at + 3];
        at += 2 + length;
        if (marker != 0xDA) continue;
        ++scans;
        // The entropy-coded data ends at the first marker that is neither a
        // stuffed zero nor a restart marker.
        while (at + 1 < size &&
               !(data[at] == 0xFF && data[at + 1] != 0x00 &&
                 !(data[at + 1] >= 0xD0 && data[at + 1] <= 0xD7) && data[at + 1] != 0xFF))
            ++at;
    }
    return scans;
}

void installErrorManager(j_common_ptr cinfo, ErrorManager& err)
{
    cinfo->err = jpeg_std_error(&err.pub);
    err.pub.error_exit = failJump;
    err.pub.output_message = silentOutput;
    err.pub.emit_message = noteWarning;
}

// Gives *out a Format_BGR888 image of w x h; false when it cannot be had.
// Kept out of the setjmp() functions so that no temporary of theirs needs a
// destructor.
bool allocateBgr(QImage* out, int w, int h, uchar** bits, qsizetype* bytesPerLine)
{
    *out = QImage(w, h, QImage::Format_BGR888);
    if (out->isNull()) return false;
    *bits = out->bits();
    *bytesPerLine = out->bytesPerLine();
    return true;
}

// One CMYK row to blue, green, red. Adobe writers (the only common source of
// CMYK JPEG files, recognised by their APP14 marker) store the inks inverted.
void cmykToBgr(const JSAMPLE* in, uchar* out, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[0] = uchar((y * k + 127) / 255);
        out[1] = uchar((m * k + 127) / 255);
        out[2] = uchar((c * k + 127) / 255);
    }
}

// How a decoding ended. For a truncated file, *rowsWhole tells the rows
// decoded from real data; the image then holds at least those rows.
enum class Decoded { Failed, Whole, Truncated };

// Decodes into *out. With keepTruncated false a file cut short is refused
// before its pixels are allocated when its size alone shows it (see
// rowsTheDataCanHold); with it true, only the rows the data can hold are
// allocated and decoded. A progressive file cut short is always refused: its
// rows are all partial.
Decoded decodeInto(const unsigned char* data, unsigned long size, qint64 maxPixels,
                   bool keepTruncated, QImage* out, int* rowsWhole, int* rowsAnnounced)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
    installErrorManager(reinterpret_cast<j_common_ptr>(&cinfo), err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return Decoded::Failed;
    }
    jpeg_create_decompress(&cinfo);
    progress.progress_monitor = limitScans;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, size);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK ||
        !sizeAcceptable(cinfo.image_width, cinfo.image_height) ||
        (maxPixels > 0 && qint64(cinfo.image_width) * cinfo.image_height > maxPixels)) {
        jpeg_destroy_decompress(&cinfo);
        return Decoded::Failed;
    }
    const bool progressive = jpeg_has_multiple_scans(&cinfo);
    if (progressive) {
        const qint64 pixels = qint64(cinfo.image_width) * cinfo.image_height;
        const int scans = countScans(data, size, kMaxScans);
        if (scans > kMaxScans || qint64(scans) * pixels > kMaxScanWork) {
            jpeg_destroy_decompress(&cinfo);
            return Decoded::Failed;
        }
    }
    const JDIMENSION rowsHeld = rowsTheDataCanHold(&cinfo, size);
    if (rowsHeld < cinfo.image_height && (!keepTruncated || progressive)) {
        jpeg_destroy_decompress(&cinfo);
        return Decoded::Failed;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    const bool inverted = cinfo.saw_Adobe_marker;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);

    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    const JDIMENSION rows = std::min(rowsHeld, cinfo.output_height);
    if (cinfo.output_components != (cmyk ? 4 : 3) ||
        !sizeAcceptable(cinfo.output_width, cinfo.output_height) ||
        !allocateBgr(out, int(cinfo.output_width), int(rows), &bits, &bytesPerLine)) {
        jpeg_destroy_decompress(&cinfo);
        return Decoded::Failed;
    }
    JSAMPARRAY cmykRow = nullptr;
    if (cmyk)
        cmykRow = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                             cinfo.output_width * 4, 1);
    while (cinfo.output_scanline < rows) {
        uchar* dst = bits + qsizetype(cinfo.output_scanline) * bytesPerLine;
        JSAMPROW row = cmyk ? cmykRow[0] : dst;
        // The memory source never suspends: at the end of the data it feeds a
        // fake end-of-image marker, so every call delivers a row.
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
            jpeg_destroy_decompress(&cinfo);
            return Decoded::Failed;
        }
        if (cmyk) cmykToBgr(cmykRow[0], dst, cinfo.output_width, inverted);
    }
    const JDIMENSION rowGroup = JDIMENSION(cinfo.max_v_samp_factor * cinfo.min_DCT_scaled_size);
    // Cut short: the file ended before its end-of-image marker and the
    // decoder lacked data (bits of a block, or the scans that refine every
    // coefficient). Damage inside a file that ends properly is no truncation:
    // libjpeg decodes what it can, as it always did.
    const bool truncated =
        rows < cinfo.output_height ||
        (err.endReached && (err.dataMissing || (progressive && !progressionComplete(&cinfo))));
    if (truncated) {
        *rowsAnnounced = int(cinfo.output_height);
        *rowsWhole =
            progressive
                ? 0
                : int(std::min<qint64>(rows, err.dataMissing ? qint64(err.missingFromRow) * rowGroup
                                                             : rows));
        jpeg_destroy_decompress(&cinfo);
        return Decoded::Truncated;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return Decoded::Whole;
}

// Compresses the Format_BGR888 image src into *buffer (malloc'ed by libjpeg,
// freed by the caller whatever the result).
bool encodeInto(const QImage* src, int quality, unsigned char** buffer, unsigned long* size)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    installErrorManager(reinterpret_cast<j_common_ptr>(&cinfo), err);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = JDIMENSION(src->width());
    cinfo.image_height = JDIMENSION(src->height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg only reads the row; its API lacks the const.
        JSAMPROW row = const_cast<uchar*>(src->constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

bool JpegCodec::hasSignature(const QByteArray& data)
{
    return data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 &&
           uchar(data[2]) == 0xFF;
}

QImage JpegCodec::decode(const QByteArray& data, qint64 maxPixels, Truncation* truncation)
{
    if (truncation) *truncation = {};
    if (data.isEmpty()) return {};
    QImage img;
    int rowsWhole = 0, rowsAnnounced = 0;
    const Decoded result = decodeInto(reinterpret_cast<const unsigned char*>(data.constData()),
                                      static_cast<unsigned long>(data.size()), maxPixels,
                                      truncation != nullptr, &img, &rowsWhole, &rowsAnnounced);
    if (result == Decoded::Failed) return {};
    if (result == Decoded::Truncated) {
        if (!truncation || rowsWhole < 1) return {};
        *truncation = {rowsWhole, rowsAnnounced};
        return img.copy(0, 0, img.width(), rowsWhole);
    }
    return img;
}

QByteArray JpegCodec::encode(const QImage& source, int quality)
{
    const QImage img = to24(source);
    if (img.isNull()) return {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = encodeInto(&img, std::clamp(quality, 0, 100), &buffer, &size);
    QByteArray out;
    if (ok && buffer) out = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

} // namespace qiro
