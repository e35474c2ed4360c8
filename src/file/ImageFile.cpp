/*
 * Keeps bitmaps by key in memory over a directory of image files, with a set of changed keys whose
 * image still has to be written. Files and URLs are read through a queue, one loader at a time:
 * addQueue appends, load starts a run, startNext attaches to the next loader, and loaded takes its
 * bitmap and moves on. A run ends with COMPLETE when the queue is empty, or at the first failure.
 * Set and remove are recorded as edits, which loaded compares with the time the loader was queued.
 */
#include "file/ImageFile.h"

#include "runtime/bitmap.h"
#include "runtime/png.h"
#include "runtime/trace.h"

namespace {
constexpr std::string_view kWho = "ImageFile";
}

ImageFile::ImageFile(int dir, std::string dirName, std::string type)
    : _dir(dir), _dirName(std::move(dirName)), _type(std::move(type)) {}

// Loaders handed out by getObject can outlive the store, and their listeners capture this.
ImageFile::~ImageFile() { stopListening(); }

bool ImageFile::exists(const std::string& key) const {
  return _images.count(key) != 0 || Files::exists(_dir, getFile(key));
}

// Changes memory only; the file follows with write().
void ImageFile::Set(const std::string& key, rt::BitmapDataPtr image) {
  _images[key] = std::move(image);
  _changed.insert(key);
  edited(key);
}

bool ImageFile::store(const std::string& key, rt::BitmapDataPtr image) {
  if (!image) return false;
  auto bytes = encode(key, *image);
  // The file is written first. If that fails, the earlier image and its changed mark stay as they
  // were.
  if (!bytes || !Files::writeBytes(_dir, getFile(key), *bytes, kWho)) return false;
  _images[key] = std::move(image);
  _changed.erase(key);
  return true;
}

// Takes memory, file bytes and changed mark as one snapshot for restore. No file leaves bytes
// empty, which restore takes as an order to delete. An unreadable file therefore gives no snapshot
// at all, or restoring it would delete a file that had been there.
std::optional<ImageFile::Kept> ImageFile::keep(const std::string& key) const {
  Kept kept{key, std::nullopt, getBitmapData(key), _changed.count(key) != 0};
  if (Files::exists(_dir, getFile(key))) {
    kept.bytes = Files::readBytes(_dir, getFile(key), kWho);
    if (!kept.bytes) return std::nullopt;
  }
  return kept;
}

bool ImageFile::restore(const Kept& kept) {
  // Memory and mark go back before the file is touched, so they are restored even when the file
  // step fails and the result is false.
  if (kept.image) _images[kept.key] = kept.image;
  else _images.erase(kept.key);
  if (kept.changed) _changed.insert(kept.key);
  else _changed.erase(kept.key);
  const std::string file = getFile(kept.key);
  if (kept.bytes) return Files::writeBytes(_dir, file, *kept.bytes, kWho);
  if (!Files::exists(_dir, file)) return true;
  rt::Status removed = Files::storage().remove(_dir, file);
  if (!removed) rt::trace(std::string(kWho) + ": " + removed.error());
  return removed.ok();
}

// An image in memory comes back as a new Bitmap, ready at once. One that is only on disk comes
// back as its queued loader, which can be placed now and fills itself later. With neither, the
// result is null.
rt::DisplayObjectPtr ImageFile::getObject(const std::string& key) {
  if (auto image = getBitmapData(key)) return std::make_shared<rt::Bitmap>(image);
  if (!Files::exists(_dir, getFile(key))) return nullptr;
  return addQueue(key, urlOf(key));
}

rt::BitmapDataPtr ImageFile::getBitmapData(const std::string& key) const {
  auto it = _images.find(key);
  return it == _images.end() ? nullptr : it->second;
}

void ImageFile::remove(const std::string& key) {
  std::string file = getFile(key);
  if (Files::exists(_dir, file)) {
    rt::Status removed = Files::storage().remove(_dir, file);
    if (!removed) rt::trace(std::string(kWho) + ": " + removed.error());
  }
  // Memory is cleared even if the file could not be deleted.
  _images.erase(key);
  _changed.erase(key);
  // Recorded so that a loader queued before the removal does not bring the image back.
  edited(key);
}

void ImageFile::dispose() {
  // Goes through _current, so it must come before the reset below. The files on disk are left
  // alone.
  stopListening();
  _images.clear();
  _changed.clear();
  _editedAt.clear();
  _queue.clear();
  _current.reset();
  _loading = false;
}

std::string ImageFile::getFile(const std::string& key) const { return _dirName + "/" + key + "." + _type; }

std::string ImageFile::urlOf(const std::string& key) const {
  auto path = Files::storage().path(_dir, getFile(key));
  return path ? "file://" + std::filesystem::absolute(path.value()).string() : "";
}

std::shared_ptr<Cache> ImageFile::addQueue(const std::string& key, const std::string& url) {
  std::shared_ptr<Cache> loader;
  if (url.empty()) {
    if (!Files::exists(_dir, getFile(key))) return nullptr;
    loader = std::make_shared<Cache>(urlOf(key));
  } else {
    // The mark makes loaded() write the image to the store's own file once it arrives.
    _changed.insert(key);
    loader = std::make_shared<Cache>(url);
  }
  loader->setName(key);
  loader->queuedAt = _edits;
  _queue.push_back(loader);
  if (autoLoad) {
    if (_loading) {
      // The run in progress will reach this loader too, so its total grows with it.
      ++_numLoading;
    } else {
      load();
    }
  }
  return loader;
}

bool ImageFile::load() {
  // One run at a time: false means that a run is already going or that nothing is queued.
  if (_loading || _queue.empty()) return false;
  _numLoaded = 0;
  _numLoading = int(_queue.size());
  _loading = true;
  startNext();
  return true;
}

void ImageFile::startNext() {
  // Detaches from the finished loader while _current still names it. The queue must not be empty
  // here.
  stopListening();
  _current = _queue.front();
  _queue.pop_front();
  _completeListener = _current->addEventListener(rt::events::COMPLETE, [this](rt::Event&) { loaded(); });
  _errorListener = _current->addEventListener(rt::events::IO_ERROR, [this](rt::Event& e) {
    if (auto* error = e.as<rt::IOErrorEvent>()) failed(*error);
  });
  _current->start();
}

void ImageFile::stopListening() {
  if (!_current) return;
  _current->removeEventListener(_completeListener);
  _current->removeEventListener(_errorListener);
}

void ImageFile::loaded() {
  // Copied, because _current moves on before this method ends.
  std::string key = _current->name();
  // What the loader read may be older than an image set (or a remove) since it was queued.
  auto edit = _editedAt.find(key);
  // For a loader queued at edit count 4, an edit of its key numbered 5 means the bitmap is
  // dropped; with 4 or lower it is taken. ADDED is sent in both cases.
  if (edit == _editedAt.end() || edit->second <= _current->queuedAt) {
    _images[key] = _current->bitmapData();
    // If the write fails the mark stays, and a later write() tries again.
    if (_changed.count(key)) write(key);
  }
  ++_numLoaded;
  ImageFileEvent added(ADDED, key);
  dispatchEvent(added);
  // Looked at after ADDED, so loaders queued by its listeners still join this run.
  if (!_queue.empty()) {
    startNext();
    return;
  }
  stopListening();
  _current.reset();
  // Cleared before COMPLETE, so that a listener can start the next run with load().
  _loading = false;
  rt::Event complete(rt::events::COMPLETE);
  dispatchEvent(complete);
}

// Ends the run without COMPLETE. The failed loader has left the queue, but those behind it stay,
// and the next load() goes on with them.
void ImageFile::failed(const rt::IOErrorEvent& error) {
  stopListening();
  _current.reset();
  _loading = false;
  rt::trace(std::string(kWho) + ": " + error.text);
  rt::IOErrorEvent passed(error.text);
  dispatchEvent(passed);
}

bool ImageFile::write(const std::string& key) {
  if (key.empty()) {
    bool all = true;
    for (const auto& [k, image] : _images) {
      // A failure does not end the pass; the other changed images are still written. The nested
      // call alters _changed but not _images, so the loop stays valid.
      if (_changed.count(k) && !write(k)) all = false;
    }
    return all;
  }
  auto image = getBitmapData(key);
  if (!image) return false;
  auto bytes = encode(key, *image);
  if (!bytes || !Files::writeBytes(_dir, getFile(key), *bytes, kWho)) return false;
  _changed.erase(key);
  return true;
}

std::optional<std::string> ImageFile::encode(const std::string& key, const rt::BitmapData& image) const {
  // In a store of another type, images given to Set stay in memory and keep their changed mark.
  if (_type != PNG) {
    rt::trace(std::string(kWho) + ": cannot write " + getFile(key) + ": no encoder for " + _type);
    return std::nullopt;
  }
  auto bytes = rt::encodePNG(image);
  if (!bytes) {
    rt::trace(std::string(kWho) + ": cannot encode " + getFile(key) + ": " + bytes.error());
    return std::nullopt;
  }
  return std::move(bytes).value();
}

// Queues the directory's images rather than reading them here: true means a run is under way, and
// the images arrive with ADDED.
bool ImageFile::read(bool force) {
  if (!Files::storage().isDirectory(_dir, _dirName)) return false;
  auto names = Files::storage().list(_dir, _dirName);
  if (!names) {
    rt::trace(std::string(kWho) + ": " + names.error());
    return false;
  }
  const std::string suffix = "." + _type;
  for (const std::string& name : names.value()) {
    // For type "png", "cat.png" gives the key "cat"; a file named just ".png" would give an empty
    // key and is skipped.
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
    std::string key = name.substr(0, name.size() - suffix.size());
    if (!Files::exists(_dir, getFile(key))) continue;  // a directory named like an image
    // Without force, images already in memory are kept and not loaded again.
    if (force || !_images.count(key)) addQueue(key, urlOf(key));
  }
  // With autoLoad the first addQueue has started the run already; that is still a success.
  return load() || _loading;
}
