/*
 * Mirrors one stored flag into the shared Http's sending switch, at construction and on each set.
 */
#include "core/OnlineSharing.h"

#include "runtime/http.h"
#include "runtime/trace.h"

OnlineSharing::OnlineSharing(SaveData& record, bool byDefault)
    : _record(record), _on(record.data().at(KEY).asBool(byDefault)) {
  rt::Http::shared().setSending(_on);
  if (!_on) rt::trace("OnlineSharing: off; nothing is sent");
}

OnlineSharing::~OnlineSharing() { rt::Http::shared().setSending(true); }

void OnlineSharing::set(bool on) {
  _on = on;
  // Switched before the record is written, so the choice holds for this run even if the write
  // fails.
  rt::Http::shared().setSending(on);
  _record.data()[KEY] = on;
  _record.write();
  rt::trace(std::string("OnlineSharing: turned ") + (on ? "on" : "off"));
}

bool OnlineSharing::reachable() { return rt::Http::shared().sending(); }
