/*
 * Connects names in the clip library to C++ code: bind ties a symbol to the class that builds its
 * clips, and registerAction ties an action name to a function that receives the clip. S0_Main and
 * S2_PlacePuff add bindings of their own to the same library.
 */
#include "app/AppLibrary.h"

#include "app/AppMain.h"
#include "app/RootClip.h"
#include "framework/CAd.h"
#include "framework/CButton.h"
#include "games/s0/S0_Main.h"
#include "games/s1/S1_Main.h"
#include "games/s2/S2_Main.h"
#include "games/s2/S2_PlacePuff.h"
#include "games/s3/S3_Main.h"
#include "service/Cracker.h"

namespace {

// The clip must already be owned by a shared_ptr, or shared_from_this throws.
std::shared_ptr<rt::MovieClip> shared(rt::MovieClip& clip) {
  return std::static_pointer_cast<rt::MovieClip>(clip.shared_from_this());
}

// Makes a plain function out of a Cracker method, as an action needs; a clip of another class is
// ignored.
template <void (Cracker::*fire)()>
void crack(rt::MovieClip& clip) {
  if (auto* cracker = dynamic_cast<Cracker*>(&clip)) (cracker->*fire)();
}

}  // namespace

void bindAppLibrary(rt::Library& library) {
  library.bind<CButton>("CButton");
  library.bind<CAd>("CAd");
  library.bind<Cracker>("Cracker");
  library.bind<RootClip>(APP_ROOT_SYMBOL);
  library.registerAction("AppMain.create", [](rt::MovieClip& root) { AppMain::create(shared(root)); });
  library.registerAction("S0_Main.create", &SubGameShell::create<S0_Main>);
  S0_Main::bindLibrary(library);
  library.registerAction("S1_Main.create", &SubGameShell::create<S1_Main>);
  library.registerAction("S2_Main.create", &SubGameShell::create<S2_Main>);
  S2_PlacePuff::bind(library);
  library.registerAction("S3_Main.create", &SubGameShell::create<S3_Main>);
  library.registerAction("Cracker.crackL", &crack<&Cracker::crackL>);
  library.registerAction("Cracker.crackR", &crack<&Cracker::crackR>);
}
