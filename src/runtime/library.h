#pragma once
// The clip library: symbols (clips, shapes, texts, bitmaps, sounds, fonts) read from text files in
// assets/, created by name. Clip symbols may be bound to C++ classes; frame scripts may call C++
// functions registered by name. The file format is described in assets/README.md.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/bitmap_data.h"
#include "runtime/clip_def.h"
#include "runtime/display_object.h"
#include "runtime/movie_clip.h"

namespace rt {

struct SymbolDef;  // the parsed form of one symbol (library_format.h)

class Library : public SymbolFactory {
 public:
  Library();
  // Clip definitions point back at their library, so a library is never copied.
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() override;

  // Reads every *.clips file below dir (sorted by path). Problems are collected in errors(), each
  // naming the file, the line and the symbol; a library with errors must not be started.
  bool loadDirectory(const std::string& dir);
  bool loadText(const std::string& text, const std::string& sourceName);
  const std::vector<std::string>& errors() const { return errors_; }
  // Checks what only the whole library can tell: placed symbols exist, gotos name existing labels
  // or frames, "call" actions are registered. Appends to errors(); true when all is well.
  bool validate();

  bool has(const std::string& symbol) const;
  std::vector<std::string> symbols() const;
  // A new instance of a symbol by its class name; null (and a trace line) for an unknown one.
  DisplayObjectPtr create(const std::string& symbol,
                          const std::string& instanceName = "") const override;
  template <class T>
  std::shared_ptr<T> createAs(const std::string& symbol) const {
    return std::dynamic_pointer_cast<T>(create(symbol));
  }
  // The pixels of a bitmap symbol (shared, loaded once); null for an unknown one.
  BitmapDataPtr bitmap(const std::string& symbol) const;
  // The file of a sound symbol; "" for an unknown one.
  std::string soundFile(const std::string& symbol) const;
  // The clip definition of a clip symbol; null for others.
  std::shared_ptr<const ClipDef> clip(const std::string& symbol) const;

  // Binds a clip symbol, or every clip symbol whose base class is className, to a C++ class.
  using ClipFactory = std::function<std::shared_ptr<MovieClip>(const ClipInit&)>;
  void bind(const std::string& className, ClipFactory factory);
  template <class T>
  void bind(const std::string& className) {
    bind(className, [](const ClipInit& init) { return std::make_shared<T>(init); });
  }
  // A function that frame scripts reach with "call name".
  void registerAction(const std::string& name, std::function<void(MovieClip&)> fn);
  void runAction(const std::string& name, MovieClip& clip) const override;

  // The library that made a clip (its definition's); null for a clip made without one.
  static const Library* of(const MovieClip& clip);
  // The library of the running app.
  static Library* current();
  static void setCurrent(Library* lib);

 private:
  std::map<std::string, std::shared_ptr<SymbolDef>> symbols_;
  std::map<std::string, ClipFactory> bindings_;
  std::map<std::string, std::function<void(MovieClip&)>> actions_;
  mutable std::map<std::string, BitmapDataPtr> bitmaps_;
  std::vector<std::string> errors_;
};

}  // namespace rt
