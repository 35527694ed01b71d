// The output files of a run and the report of the outputs lost.
#include "outputs/output_file.h"

#include <string_view>

namespace outputs {

namespace {

// What is held before it is written, unless a flush comes first.
constexpr std::size_t kHeldBytes = 64 * 1024;

}  // namespace

// No put area is set, so each byte comes through here or xsputn, and told catches the first.
LossReport::Buf::int_type LossReport::Buf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  told = true;
  to.put(traits_type::to_char_type(c));
  return c;
}

std::streamsize LossReport::Buf::xsputn(const char* s, std::streamsize n) {
  // An empty write tells nothing, so any() stays as it was.
  if (n > 0) told = true;
  to.write(s, n);
  return n;
}

int LossReport::Buf::sync() {
  to.flush();
  return 0;
}

bool OutputFileStream::open(const std::string& path, platform::OutputFile::Mode mode, std::string& why) {
  buf_.path = path;
  buf_.mode = mode;
  return buf_.file.open(path, mode, why);
}

// Each path empties held, so no byte is offered to the file twice. After a loss, or with no file
// open, the bytes are dropped, but only the loss returns false.
bool OutputFileStream::Buf::write_held() {
  if (lost) {
    held.clear();
    return false;
  }
  if (held.empty() || !file.is_open()) {
    held.clear();
    return true;
  }
  const platform::WriteResult r = file.write_all(held);
  held.clear();
  if (r.error == platform::WriteError::kNone) return true;
  lost = true;
  using Withdrawn = platform::OutputFile::Withdrawn;
  // The withdrawal comes before the message because its result picks the wording.
  const Withdrawn done = file.withdraw();
  const char* fate = done == Withdrawn::kRemoved   ? "o arquivo foi removido; "
                     : done == Withdrawn::kCutBack ? "o que esta execucao acrescentou foi retirado; "
                                                   : "";
  losses << "prumo: nao foi possivel gravar " << what << " " << path << " (" << r.reason << "); " << fate
         << "a execucao continua sem ele\n";
  losses.flush();
  return false;
}

OutputFileStream::Buf::int_type OutputFileStream::Buf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  held.push_back(traits_type::to_char_type(c));
  if (held.size() >= kHeldBytes) write_held();
  return c;
}

std::streamsize OutputFileStream::Buf::xsputn(const char* s, std::streamsize n) {
  held.append(s, static_cast<std::size_t>(n));
  // Tested after the append, so a block may pass 64 KiB: 65,000 bytes held and 1,000 more go out
  // as 66,000.
  if (held.size() >= kHeldBytes) write_held();
  return n;
}

// Returns 0 even after a loss, so the flush itself does not mark the stream bad; lost() tells of
// it.
int OutputFileStream::Buf::sync() {
  write_held();
  return 0;
}

}  // namespace outputs
