// WAV written by hand, OGG through libvorbisenc; and folder creation.
#include <sys/stat.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "media_files.h"

namespace {

constexpr int kSampleRate = 44100;

// Appends a little-endian integer of the given byte count.
void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// Converts a float sample to 16-bit with rounding and clipping.
int16_t toPcm16(float sample) {
  // Clamping before scaling keeps the result within ±32767. For example, 0.5 becomes 16383.5,
  // which rounds away from zero to 16384.
  const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
  return int16_t(scaled);
}

// Writes all pages the stream has ready (or all of them when flushing).
bool writePages(ogg_stream_state& stream, FILE* file, bool flush) {
  ogg_page page;
  // pageout returns only full pages; flush also emits the partial page, which is needed after the
  // headers and at the end.
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    if (std::fwrite(page.header, 1, page.header_len, file) != size_t(page.header_len)) return false;
    if (std::fwrite(page.body, 1, page.body_len, file) != size_t(page.body_len)) return false;
  }
  return true;
}

// Pulls every finished packet out of the encoder into the stream and file.
bool drainEncoder(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, FILE* file) {
  ogg_packet packet;
  // Returns 1 while the encoder has a block ready, and each block may yield several packets.
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      if (!writePages(stream, file, false)) return false;
    }
  }
  return true;
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right) {
  const int channels = right.empty() ? 1 : 2;
  // Sizes come from left; one second of mono is 88200 bytes.
  const uint32_t dataBytes = uint32_t(left.size() * channels * 2);
  std::vector<uint8_t> out;
  for (char c : std::string("RIFF")) out.push_back(uint8_t(c));
  // The RIFF size counts everything after its own 8-byte header: "WAVE", the 24-byte fmt chunk and
  // the 8-byte data header, hence 36 plus the data.
  putLittleEndian(out, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(uint8_t(c));
  putLittleEndian(out, 16, 4);  // fmt chunk size
  putLittleEndian(out, 1, 2);   // PCM
  putLittleEndian(out, uint32_t(channels), 2);
  putLittleEndian(out, kSampleRate, 4);
  putLittleEndian(out, uint32_t(kSampleRate * channels * 2), 4);  // bytes per second
  putLittleEndian(out, uint32_t(channels * 2), 2);                // block align
  putLittleEndian(out, 16, 2);                                    // bits per sample
  for (char c : std::string("data")) out.push_back(uint8_t(c));
  putLittleEndian(out, dataBytes, 4);
  for (size_t i = 0; i < left.size(); ++i) {
    // Casting to uint16_t keeps the two's-complement bits of negative samples.
    putLittleEndian(out, uint16_t(toPcm16(left[i])), 2);
    if (channels == 2) putLittleEndian(out, uint16_t(toPcm16(right[i])), 2);
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  return std::fclose(file) == 0 && written;
}

bool writeOgg(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, float quality) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const int channels = right.empty() ? 1 : 2;
  vorbis_info info;
  vorbis_info_init(&info);
  // Failure here happens before any other state is initialised, so only info and the file are
  // released.
  if (vorbis_encode_init_vbr(&info, channels, kSampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    std::fclose(file);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "orva_media");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x4f525641);  // fixed serial number: same bytes on every run

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushing puts the three header packets on their own pages, so audio data starts on a fresh
  // page, as Ogg Vorbis requires.
  bool ok = writePages(stream, file, true);

  const size_t chunk = 4096;
  for (size_t start = 0; ok && start < left.size(); start += chunk) {
    const size_t count = std::min(chunk, left.size() - start);
    // Samples go in chunks of up to 4096 frames, and finished packets are drained after each
    // chunk.
    float** buffer = vorbis_analysis_buffer(&dsp, int(count));
    for (size_t i = 0; i < count; ++i) {
      buffer[0][i] = left[start + i];
      if (channels == 2) buffer[1][i] = right[start + i];
    }
    vorbis_analysis_wrote(&dsp, int(count));
    ok = drainEncoder(dsp, block, stream, file);
  }
  // Writing zero frames marks the end of the stream, which lets the encoder emit its last packets.
  vorbis_analysis_wrote(&dsp, 0);  // end of stream
  ok = ok && drainEncoder(dsp, block, stream, file) && writePages(stream, file, true);

  // The encoder state is cleared in the reverse order of its setup.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return std::fclose(file) == 0 && ok;
}

bool makeFolders(const std::string& path) {
  // The search starts at index 1, so a leading '/' gives no empty prefix. "out/a/b" creates "out",
  // "out/a" and then "out/a/b".
  for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    // Errors are ignored because existing folders also fail here; the stat below gives the final
    // answer.
    mkdir(prefix.c_str(), 0755);
    if (slash == std::string::npos) break;
  }
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
