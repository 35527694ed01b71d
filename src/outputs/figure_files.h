// The graphics screens of a run written as files, one file to every
// space-bar pause on the graphics screen: DIR/prumo-K.EXT, K counting those
// screens from 1. The PNG pictures and the SVG drawings are the two kinds;
// each gives only the writing of one file.
#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "console/console.h"

namespace outputs {

class FigureExporter : public console::Observer {
 public:
  // `ext` is the file name's ending without the dot; `files` names the files
  // in the failure message ("... a execucao continua sem <files>").
  FigureExporter(std::string dir, std::string ext, std::string files, std::ostream& messages)
      : dir_(std::move(dir)), ext_(std::move(ext)), files_(std::move(files)), messages_(messages) {}

  // At a pause on the graphics screen: makes the folder when it does not
  // exist (missing parent folders too, as `mkdir -p` would) and writes the
  // next file. When the folder cannot be made or a file cannot be written,
  // one message goes to `messages` and no more files are written.
  void notify(console::Event event, const console::Console& console) override;

  int written() const { return written_; }
  bool failed() const { return failed_; }

 protected:
  // Writes the screen `console` shows to `path`. Returns an empty text when
  // the file was written, otherwise the reason it was not.
  virtual std::string write_file(const std::string& path, const console::Console& console) = 0;

 private:
  std::string dir_, ext_, files_;
  std::ostream& messages_;
  int count_ = 0;
  int written_ = 0;
  bool failed_ = false;
};

}  // namespace outputs
