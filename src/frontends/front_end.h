// A front end: where the program's keys come from and where its screen goes
// (the key file and the screen dumps, the terminal, the desktop window, a
// session of the web server). The program (src/program/) builds the console
// on the front end's keys, puts its observer among the outputs, runs the menu
// and then asks the front end how the run ends; everything in which the
// front ends differ is said here, by each of them.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace frontends {

// What every front end says at a space-bar pause (below the screen, in the
// window's title, in the page's status bar): the key that goes on.
inline constexpr std::string_view kPauseHint = "espaco: continuar";

// A file that the session kept where the user had named none (the
// documents folder, as the desktop starts the window): what the end's word
// calls it ("memorial gravado em") and its path.
struct KeptFile {
  std::string what;
  std::string path;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // The keys the program reads.
  virtual console::KeySource& keys() = 0;
  // The observer that shows (or writes) the screen.
  virtual console::Observer& observer() = 0;
  // The console whose screen is shown; called once it exists, before any
  // key is read.
  virtual void attach(const console::Console& con) = 0;

  // Whether the observer hears of an event before the outputs (transcript,
  // pictures, key record, memorial) or after them.
  enum class Turn { kBeforeOutputs, kAfterOutputs };
  virtual Turn observer_turn() const { return Turn::kBeforeOutputs; }

  // True when the "Error" line of every fatal error of the run is written
  // again on standard output once the screen has been given back, where it
  // stays to be read. (At a fatal error the screen itself shows the line,
  // explains it and waits for the space bar, as at any pause, before the
  // menu comes back: a front end has nothing else to do then.)
  virtual bool repeats_error_lines() const { return false; }

  // How an exception that left the run ends it: one the menu does not take
  // (a failure inside the program, or a key source that gives up while the
  // last screen is shown). Rethrows the exceptions this front end does not
  // end the run with; `internal` receives the text of an internal failure,
  // told once the screen has been given back.
  enum class Ending { kInterrupted, kInternalFailure };
  virtual Ending ended_by(std::exception_ptr e, std::string& /*internal*/) { std::rethrow_exception(e); }

  // Where the screen is a window of the program's own, which nobody
  // watches a terminal beside: once the session has ended from the menu,
  // shows where its files were kept and stays until the user has read it (a
  // key, or the window closed). Called before restore(), only when some
  // file was kept; the other front ends leave the word to standard output.
  virtual void tell_kept(const std::vector<KeptFile>& /*files*/) {}
  // Gives the screen back; called once, at the end, before anything is said.
  virtual void restore() {}
  // The note under the ATENCAO rows beside the screen (kAttentionNote where
  // a memorial is written, kNoMemorialNote where none is).
  virtual void set_attention_note(std::string_view /*note*/) {}
  // The signal that ended the run (to be raised again once everything is
  // closed), 0 when none did.
  virtual int signal_received() const { return 0; }

 protected:
  // For ended_by: every exception is an internal failure.
  static Ending internal_failure(std::exception_ptr e, std::string& internal) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      internal = x.what();
    } catch (...) {
      internal = "excecao desconhecida";
    }
    return Ending::kInternalFailure;
  }
  // For ended_by: the user's (or the other end's) quit is an interruption;
  // any other exception goes on.
  static Ending quit_is_interruption(std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const console::UserQuit&) {
      return Ending::kInterrupted;
    }
  }
};

}  // namespace frontends
