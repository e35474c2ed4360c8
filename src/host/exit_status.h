#pragma once
// The fetelune executable's exit statuses, the same for every host. A run that cannot start as
// asked is told apart from one that started and failed, so that a caller knows whether to fix
// its command line or look at the run.
namespace host {

enum ExitStatus : int {
  EXIT_DONE = 0,
  EXIT_RUN_FAILED = 1,  // the run failed: no clip library, a screenshot not written or not reached ...
  EXIT_USAGE = 2,       // not runnable as asked: a bad flag or value, an unusable script, no display
};

}  // namespace host
