#pragma once
// The parents' choice whether the child's app goes online at all: the gallery, uploads, contests
// and the house ads. It is kept in the app record; until a parent chooses, the default of the
// run stands (Settings::onlineByDefault), and nothing is asked of the child. Off, the app's one
// way out to the network (rt::Http) sends nothing, so no request can slip past; screens ask
// reachable() before they show an online part.
#include "core/SaveData.h"

class OnlineSharing {
 public:
  static constexpr const char* KEY = "onlineSharing";

  // Reads the choice from the record (which has been read) and applies it.
  OnlineSharing(SaveData& record, bool byDefault);
  // The way out opens again: the switch belongs to this app's run.
  ~OnlineSharing();
  OnlineSharing(const OnlineSharing&) = delete;
  OnlineSharing& operator=(const OnlineSharing&) = delete;

  bool on() const { return _on; }
  // Applies the choice and keeps it in the record at once.
  void set(bool on);

  // Requests can leave the app now.
  static bool reachable();

 private:
  SaveData& _record;
  bool _on;
};
