#pragma once
// An image store: one directory, one image file per key (key + "." + type). Images stay in
// memory once set or loaded; stored files load through a queue, one at a time, in order.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "file/Cache.h"
#include "file/Files.h"
#include "runtime/bitmap_data.h"
#include "runtime/display_object.h"
#include "runtime/event.h"
#include "runtime/loader.h"

// Sent with ImageFile::ADDED after each loaded image.
struct ImageFileEvent : rt::Event {
  ImageFileEvent(std::string type, std::string key) : rt::Event(std::move(type)), key(std::move(key)) {}
  std::string key;
};

class ImageFile : public rt::EventDispatcher {
 public:
  static constexpr std::string_view JPEG = "jpg";
  static constexpr std::string_view JXR = "jxr";
  static constexpr std::string_view PNG = "png";
  // Notifications: ADDED (an ImageFileEvent) per loaded image, rt::events::COMPLETE when the
  // queue runs empty, and a failed load's rt::IOErrorEvent passed on.
  static constexpr const char* ADDED = "added";

  ImageFile(int dir, std::string dirName, std::string type = std::string(PNG));
  ~ImageFile() override;

  // Queued loads start by themselves.
  bool autoLoad = true;

  bool loading() const { return _loading; }
  int numLoading() const { return _numLoading; }
  int numLoaded() const { return _numLoaded; }

  bool exists(const std::string& key) const;
  // Holds the image and marks it to be written; nothing is written yet. A load of the key queued
  // before this keeps the image set.
  void Set(const std::string& key, rt::BitmapDataPtr image);
  // Writes the image as the key's file and only then holds it: a failed write (traced) leaves
  // the store as it was.
  bool store(const std::string& key, rt::BitmapDataPtr image);

  // What the store holds for one key, so that a change spanning several files can be undone
  // when a later file of it fails.
  struct Kept {
    std::string key;
    std::optional<std::string> bytes;  // the file's, or none when there was no file
    rt::BitmapDataPtr image;           // in memory, or null
    bool changed = false;
  };
  // Nothing (traced) when the key's file exists but cannot be read.
  std::optional<Kept> keep(const std::string& key) const;
  // Puts back file and memory as kept; false (traced) when the file cannot be put back.
  bool restore(const Kept& kept);
  // A new display of the image in memory; else the queued loader of the key's file; else null.
  rt::DisplayObjectPtr getObject(const std::string& key);
  rt::BitmapDataPtr getBitmapData(const std::string& key) const;
  // Forgets the image and deletes its file; a load of the key queued before this does not bring
  // it back.
  void remove(const std::string& key);
  void dispose();
  // The key's file, as a name in the store's storage directory (see dir()).
  std::string getFile(const std::string& key) const;
  int dir() const { return _dir; }

  // An empty URL loads the key's stored file, if there is one; any other URL marks the key to be
  // written once loaded. Returns the queued loader, or null when there is nothing to load.
  std::shared_ptr<Cache> addQueue(const std::string& key, const std::string& url = "");
  // Starts a run over the queue; false when one is running or nothing is queued.
  bool load();
  // One image, or every changed image when no key is given; false when any failed (traced).
  bool write(const std::string& key = "");
  // Queues every stored file of the store's type (all, or those not in memory); true when a
  // run is loading them, false for a missing store or nothing to load.
  bool read(bool force = false);

 private:
  std::string urlOf(const std::string& key) const;
  // The image's file bytes; nothing (traced) for a type without an encoder or a failed encoding.
  std::optional<std::string> encode(const std::string& key, const rt::BitmapData& image) const;
  void startNext();
  void stopListening();
  void loaded();
  void failed(const rt::IOErrorEvent& error);
  void edited(const std::string& key) { _editedAt[key] = ++_edits; }

  int _dir;
  std::string _dirName;
  std::string _type;
  std::map<std::string, rt::BitmapDataPtr> _images;
  std::set<std::string> _changed;
  // Sets and removes, counted, and the count at each key's last one.
  std::uint64_t _edits = 0;
  std::map<std::string, std::uint64_t> _editedAt;
  std::deque<std::shared_ptr<Cache>> _queue;
  std::shared_ptr<Cache> _current;
  rt::ListenerId _completeListener = 0, _errorListener = 0;
  bool _loading = false;
  int _numLoading = 0;
  int _numLoaded = 0;
};
