/*
 * Encodes one mono buffer with libvorbis in variable bit rate mode and writes it to path + ".tmp",
 * which takes the final name once it has been closed without error. Samples enter the encoder in
 * blocks; after each block, finished packets move into an Ogg stream and its full pages into the
 * file. The headers must go first, and a write of 0 samples must end the input before the last
 * drain and flush.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace soundgen {
namespace {

void writePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// The libvorbis encoder's state for one stream, released in every case.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Set once dsp, block and stream have all been initialised, so the destructor clears those three
  // just when they exist; refused settings return before that.
  bool started = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (started) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

// Sends every finished packet into the stream and the stream's full pages to out.
void drain(Encoder& e, std::ofstream& out) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    // A block may yield no packet yet or several, hence the loop; a page still partly filled waits
    // in the stream for a later call or the final flush.
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
      ogg_stream_packetin(&e.stream, &packet);
      while (ogg_stream_pageout(&e.stream, &page)) writePage(out, page);
    }
  }
}

}  // namespace

std::string writeOgg(const std::string& path, const Samples& samples, float quality,
                     std::uint32_t serial) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, 1, RATE, quality) != 0) return "the encoder refused its settings";
  vorbis_comment_add_tag(&e.comment, "ENCODER", "fetelune soundgen");
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  ogg_stream_init(&e.stream, int(serial));
  e.started = true;

  std::string temp = path + ".tmp";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) return "cannot write " + temp;

  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page)) writePage(out, page);  // audio starts on a new page

  constexpr std::size_t BLOCK = 4096;
  for (std::size_t at = 0; at < samples.size(); at += BLOCK) {
    // 10000 samples go in as 4096, 4096 and 1808; empty input skips the loop and still gets
    // headers and an end.
    std::size_t n = std::min(BLOCK, samples.size() - at);
    float** buffer = vorbis_analysis_buffer(&e.dsp, int(n));
    std::copy(samples.begin() + long(at), samples.begin() + long(at + n), buffer[0]);
    vorbis_analysis_wrote(&e.dsp, int(n));
    drain(e, out);
  }
  vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
  drain(e, out);
  while (ogg_stream_flush(&e.stream, &page)) writePage(out, page);

  // Closing pushes out buffered bytes, so a full disk shows up here, before the rename can replace
  // the old file.
  out.close();
  if (!out) return "cannot write " + temp;
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return "cannot rename " + temp + " to " + path;
  }
  return "";
}

}  // namespace soundgen
