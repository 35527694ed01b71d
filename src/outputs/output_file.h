// The files the outputs write during a run (the key record, the transcript,
// the checks file) as the streams their observers write to, every write
// checked, and the report of the outputs lost.
#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "platform/files.h"

namespace outputs {

// The outputs' messages: every line written here tells of an output lost
// (a file that could not be written, a picture, the memorial), so that the
// run's exit status can say so. The lines go on to `messages`.
class LossReport : public std::ostream {
 public:
  explicit LossReport(std::ostream& messages) : std::ostream(&buf_), buf_(messages) {}
  // True once anything has been told.
  bool any() const { return buf_.told; }

 private:
  struct Buf : std::streambuf {
    explicit Buf(std::ostream& to) : to(to) {}
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;
    std::ostream& to;
    bool told = false;
  };
  Buf buf_;
};

// One output file written through the platform (platform::OutputFile), as a
// stream. The first failed or short write (a full disk, an I/O error) is
// told on the loss report with the file and the reason, the file is
// withdrawn so that nothing under its name looks complete (see
// OutputFile::withdraw), and the rest of the run writes nothing more to it.
class OutputFileStream : public std::ostream {
 public:
  // `what` names the file in the messages ("o registro de teclas").
  OutputFileStream(std::string what, LossReport& losses)
      : std::ostream(&buf_), buf_(std::move(what), losses) {}

  // Opens `path`; false with `why` set when it cannot be.
  bool open(const std::string& path, platform::OutputFile::Mode mode, std::string& why);
  // The run starts (the file is emptied when it is replaced), or does not.
  void start() { buf_.file.start(); }
  void abandon() { buf_.file.abandon(); }
  bool lost() const { return buf_.lost; }

 private:
  struct Buf : std::streambuf {
    Buf(std::string what, LossReport& losses) : what(std::move(what)), losses(losses) {}
    ~Buf() override { sync(); }
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;
    // Writes what is held; false after a failure.
    bool write_held();
    std::string what, path, held;
    platform::OutputFile file;
    platform::OutputFile::Mode mode = platform::OutputFile::Mode::kReplace;
    LossReport& losses;
    bool lost = false;
  };
  Buf buf_;
};

}  // namespace outputs
