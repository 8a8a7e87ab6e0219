// lumihost as a hostile or careless user meets it: broken scenes, paths that
// are not what they seem, broken modules and outputs that must not be
// written. Each gets a clear error and exit status 1, never a crash, a hang,
// a destroyed file or a silent wrong image.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "memory_budget.h"
#include "support/png_file.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FileText;
using testing_support::RunCommand;

const std::string kHost = std::string(LUMIHOST_PATH) + " ";
const std::string kPlugin = std::string(" --plugin ") + LUMIVANE_MODULE_PATH;

// One null, drawn: a scene every command takes.
const char* const kScene = R"({
  "render": {"width": 16, "height": 12},
  "effect": {"VPSPLINES_OBJECTS": [{"ref": "N"}]},
  "objects": [{"name": "N", "type": "null"}]
})";

// A folder of the test's own, removed with everything in it at the end.
class Folder : public ::testing::Test {
 protected:
  Folder() : dir_((temp_.Path() / "hostile").lexically_normal().string()) { fs::create_directories(dir_); }
  ~Folder() override {
#if !defined(_WIN32)
    // A test may have taken the folder's rights away; the temporary folder
    // must be able to remove it.
    ::chmod(dir_.c_str(), 0755);
#endif
  }
  // As the host shows a path it was given: absolute and normal (on Windows,
  // with backslashes).
  std::string Path(const std::string& name) const { return (fs::path(dir_) / name).lexically_normal().string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  // A copy of the built module with its res folder, in `name`/.
  std::string CopyModule(const std::string& name) const {
    const fs::path built(LUMIVANE_MODULE_PATH);
    const fs::path folder = Path(name);
    fs::create_directories(folder);
    fs::copy(built.parent_path() / "res", folder / "res", fs::copy_options::recursive);
    fs::copy_file(built, folder / built.filename());
    return (folder / built.filename()).string();
  }
  // The names in the folder `name` (the test's folder when empty).
  std::vector<std::string> Names(const std::string& name = "") const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(name.empty() ? dir_ : Path(name)))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  const testing_support::TemporaryFolder temp_;
  std::string dir_;
};

using HostileInput = Folder;

// ---- scene files

// Values nested a million levels deep in any part of a scene, in every
// command that reads one.
TEST_F(HostileInput, DeepValuesAreAnErrorInEveryCommand) {
  const int kLevels = 1000000;
  const std::string deep = std::string(kLevels, '[') + std::string(kLevels, ']');
  struct Place {
    const char* where;
    std::string before, after;
  };
  const Place places[] = {
      {"camera.position", R"({"camera": {"position": )", "}}"},
      {"render.background", R"({"render": {"background": )", "}}"},
      {"floor.height", R"({"floor": {"height": )", "}}"},
      {"render.tint", R"({"render": {"tint": )", "}}"},
      {"effect.VPSPLINES_SIZE", R"({"effect": {"VPSPLINES_SIZE": )", "}}"},
  };
  // Every place in one command, and every command for one place: the
  // reader is the same for all.
  const std::string commands[] = {"gather SCENE", "render SCENE -o " + Path("out.png"), "blobs SCENE",
                                  "shade SCENE --origin 0 0 0 --direction 0 0 1"};
  for (const Place& p : places) {
    const std::string scene = Write("deep.json", p.before + deep + p.after);
    for (std::string command : commands) {
      if (&p != &places[0] && command != commands[0]) continue;
      command.replace(command.find("SCENE"), 5, scene);
      auto r = RunCommand(kHost + command + kPlugin);
      EXPECT_EQ(r.exit_code, 1) << p.where << ", " << command;
      EXPECT_NE(r.err.find(scene + ": " + p.where + "[0][0]"), std::string::npos) << p.where << ", " << command;
      EXPECT_NE(r.err.find(": values nested deeper than 2048 levels\n"), std::string::npos)
          << p.where << ", " << command << ": " << r.err.substr(0, 300);
    }
  }
  EXPECT_FALSE(fs::exists(Path("out.png")));
}

TEST_F(HostileInput, ScenePathsThatAreNoFilesNameWhatTheyAre) {
  struct Case {
    const char* what;
    std::string path;
    std::string error;
  };
  std::vector<Case> cases = {
      {"missing", Path("none.json"), Path("none.json") + ": cannot be read: No such file or directory"},
      {"a folder", dir_, dir_ + ": is a directory, not a regular file"},
  };
#if !defined(_WIN32)
  ASSERT_EQ(::mkfifo(Path("fifo.json").c_str(), 0600), 0);
  cases.push_back({"a FIFO (reading it would wait)", Path("fifo.json"),
                   Path("fifo.json") + ": is a FIFO (named pipe), not a regular file"});
  cases.push_back({"a device without end", "/dev/zero", "/dev/zero: is a character device, not a regular file"});
  if (::geteuid() != 0) {
    const std::string locked = Write("locked.json", kScene);
    ::chmod(locked.c_str(), 0);
    cases.push_back({"unreadable", locked, locked + ": cannot be read: Permission denied"});
  }
#endif
  for (const Case& c : cases) {
    for (const char* command : {"render", "gather"}) {
      auto r = RunCommand(kHost + command + " " + c.path +
                          (std::string(command) == "render" ? " -o " + Path("o.png") : "") + kPlugin);
      EXPECT_EQ(r.exit_code, 1) << c.what << ", " << command;
      EXPECT_EQ(r.err, "lumihost " + std::string(command) + ": " + c.error + "\n") << c.what << ", " << command;
    }
  }
}

// Text from a scene goes to the terminal escaped, in errors and reports.
TEST_F(HostileInput, SceneTextReachesTheTerminalEscaped) {
  const std::string bad = Write("bad.json", R"({"objects": [{"type": "null", "\u001b[2J\u001b[31m": 1}]})");
  auto r = RunCommand(kHost + "gather " + bad + kPlugin);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("objects[0].\\x1B[2J\\x1B[31m: unknown key '\\x1B[2J\\x1B[31m'"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "an escape character reached the terminal";

  const std::string named = Write("named.json", R"({"effect": {"VPSPLINES_OBJECTS": [{"ref": "a\u001bc"}]},
    "objects": [{"name": "a\u001bc", "type": "null", "children": [{"name": "\u0007", "type": "null"}]}]})");
  r = RunCommand(kHost + "gather " + named + kPlugin);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\x07'), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("entry 0 flags=1 a\\x1Bc tag=-"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  a\\x1Bc/\\x07 type=null"), std::string::npos) << r.out;
}

// Values outside the description's range are kept, as stored scenes rely
// on them, with one warning line per parameter.
TEST_F(HostileInput, ValuesOutsideTheDescriptionWarnOncePerParameter) {
  const std::string scene = Write("range.json", R"({
    "effect": {"VPSPLINES_OBJECTS": [{"ref": "N"}], "VPSPLINES_NOISE_TYPE": 7, "VPSPLINES_FALLOFF": 5,
               "VPSPLINES_SIZE": 2},
    "objects": [{"name": "N", "type": "null"}]})");
  auto r = RunCommand(kHost + "gather " + scene + kPlugin);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "lumihost gather: " + scene +
                       ": effect.VPSPLINES_NOISE_TYPE: warning: VPSPLINES_NOISE_TYPE 7 is none of its choices (0 None, "
                       "1 Gradient noise, 2 Fractal noise (fBm), 3 Turbulence); the value is used as given\n"
                       "lumihost gather: " +
                       scene +
                       ": effect.VPSPLINES_FALLOFF: warning: VPSPLINES_FALLOFF 5 is outside its range (min 0, max 2); "
                       "the value is used as given\n");
}

// ---- modules

#if !defined(_WIN32)
TEST_F(HostileInput, PluginPathsAreTheFilesNamed) {
  const std::string module = CopyModule("plug");
  const std::string name = fs::path(module).filename().string();
  auto r = RunCommand("cd " + Path("plug") + " && " + kHost + "plugins --plugin " + name);
  EXPECT_EQ(r.exit_code, 0) << "a module in the current folder: " << r.err;
  EXPECT_NE(r.out.find("1026755 videopost"), std::string::npos) << r.out;

  struct Case {
    const char* what;
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {"a library on the loader's path", "libz.so.1",
       Path("libz.so.1") + ": cannot load the module: it does not exist"},
      {"a folder", "plug", Path("plug") + ": cannot load the module: it is a directory, not a module file"},
  };
  for (const Case& c : cases) {
    r = RunCommand("cd " + dir_ + " && " + kHost + "plugins --plugin " + c.path);
    EXPECT_EQ(r.exit_code, 1) << c.what;
    EXPECT_EQ(r.err, "lumihost plugins: " + c.error + "\n") << c.what;
  }
}
#endif

// A module whose resources are broken does not load, in any command, and a
// description that does not load fails every command that makes a node.
TEST_F(HostileInput, BrokenResourcesFailEveryCommand) {
  struct Case {
    const char* what;
    std::string file;      // below res/
    std::string from, to;  // replaced in it; an empty `from` removes the file
    std::string error;     // after "lumihost COMMAND: "; MODULE and FOLDER stand for the copy
    bool folder = false;   // with an empty `from`: a folder stands in the file's place
  };
  const std::string not_loaded = "MODULE: the module's resources did not load: FOLDER/res/";
  const Case cases[] = {
      {"no symbols", "c4d_symbols.h", "", "", not_loaded + "c4d_symbols.h: cannot be read: No such file or directory"},
      {"the symbols header is a folder", "c4d_symbols.h", "", "",
       not_loaded + "c4d_symbols.h: is a directory, not a regular file", true},
      {"a symbol without a number", "c4d_symbols.h", "= 10000", "= 10000x",
       not_loaded + "c4d_symbols.h:4: IDS_LUMIVANE_EFFECT has no numeric value"},
      {"a broken string table", "strings_us/c4d_strings.str", "\";", "\"",
       not_loaded + "strings_us/c4d_strings.str:4: expected ';' after the string of IDS_LUMIVANE_EFFECT"},
      {"an id used twice in the description", "description/vpsplines.h", "= 1001", "= 1081",
       "the effect's description was not loaded: FOLDER/res/description/vpsplines.res:11: VPSPLINES_SPACING has the "
       "id 1081, which VPSPLINES_SIZE already uses"},
  };
  const std::string scene = Write("scene.json", kScene);
  for (const Case& c : cases) {
    fs::remove_all(Path("broken"));
    const std::string module = CopyModule("broken");
    const std::string file = Path("broken/res/") + c.file;
    if (c.from.empty()) {
      fs::remove(file);
      if (c.folder) fs::create_directory(file);
    } else {
      std::string text = FileText(file);
      ASSERT_NE(text.find(c.from), std::string::npos) << c.what;
      std::ofstream(file, std::ios::binary) << text.replace(text.find(c.from), c.from.size(), c.to);
    }
    std::string error = c.error;
    if (error.find("MODULE") != std::string::npos) error.replace(error.find("MODULE"), 6, module);
    error.replace(error.find("FOLDER"), 6, Path("broken"));
    std::vector<std::string> commands = {"describe", "press-button 1204", "gather " + scene, "blobs " + scene,
                                         "render " + scene + " -o " + Path("out.png")};
    // plugins makes no node, so it reads no description.
    if (c.error.find("MODULE") != std::string::npos) commands.push_back("plugins");
    for (const std::string& command : commands) {
      auto r = RunCommand(kHost + command + " --plugin " + module);
      EXPECT_EQ(r.exit_code, 1) << c.what << ", " << command;
      EXPECT_EQ(r.err, "lumihost " + command.substr(0, command.find(' ')) + ": " + error + "\n")
          << c.what << ", " << command;
    }
  }
  EXPECT_FALSE(fs::exists(Path("out.png")));
}

// ---- outputs

TEST_F(HostileInput, OutputsThatMustNotBeWrittenAreRefused) {
  const std::string scene = Write("scene.json", kScene);
  const std::string module = CopyModule("plug");
  struct Case {
    const char* what;
    std::string output;
    std::string error;  // after "lumihost render: "
  };
  std::vector<Case> cases = {
      {"an EXR name", Path("out.exr"),
       Path("out.exr") + ": the output must be a PNG file, named *.png (lumihost writes no other format)"},
      {"a JPEG name", Path("out.jpg"),
       Path("out.jpg") + ": the output must be a PNG file, named *.png (lumihost writes no other format)"},
      {"a folder", Path("dir.png"), Path("dir.png") + ": is a directory; the image must go to a regular file"},
  };
  fs::create_directories(Path("dir.png"));
#if !defined(_WIN32)
  // The scene and the module under other names: the same inode.
  fs::create_hard_link(scene, Path("scene.png"));
  fs::create_symlink(module, Path("module.png"));
  ASSERT_EQ(::mkfifo(Path("fifo.png").c_str(), 0600), 0);
  ::symlink("/dev/null", Path("null.png").c_str());
  cases.push_back({"the scene by a hard link", Path("scene.png"),
                   Path("scene.png") + ": is the same file as the input " + scene + "; name another output"});
  cases.push_back({"the module by a link", Path("module.png"),
                   Path("module.png") + ": is the same file as the input " + module + "; name another output"});
  cases.push_back({"a FIFO", Path("fifo.png"),
                   Path("fifo.png") + ": is a FIFO (named pipe); the image must go to a "
                                      "regular file"});
  cases.push_back({"a device", Path("null.png"),
                   Path("null.png") + ": is a character device; the image must go to a regular file"});
#endif
  const std::string scene_text = FileText(scene);
  const std::string module_bytes = FileText(module);
  const std::vector<std::string> before = Names();
  for (const Case& c : cases) {
    auto r = RunCommand(kHost + "render " + scene + " -o " + c.output + " --plugin " + module);
    EXPECT_EQ(r.exit_code, 1) << c.what;
    EXPECT_EQ(r.err, "lumihost render: " + c.error + "\n") << c.what;
  }
  EXPECT_EQ(FileText(scene), scene_text);
  EXPECT_TRUE(FileText(module) == module_bytes) << "the module was written over";
  EXPECT_EQ(Names(), before) << "a file was made or removed";
#if !defined(_WIN32)
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
#endif
}

#if !defined(_WIN32)
// A write that fails half-way leaves the image that was there, and no
// file of the writer's own.
TEST_F(HostileInput, AFailedWriteKeepsThePreviousImage) {
  const std::string scene = Write("scene.json", kScene);
  fs::create_directories(Path("images"));
  const std::string image = Path("images/out.png");
  ASSERT_EQ(RunCommand(kHost + "render " + scene + " -o " + image + kPlugin).exit_code, 0);
  const std::string old = FileText(image);
  // A file size limit of 512 bytes: the new, larger image cannot be written.
  auto r = RunCommand("ulimit -f 1; " + kHost + "render " + scene + " -o " + image + " --width 1000 --height 1000" +
                      kPlugin);
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_NE(r.err.find(image + ": cannot write the image: File too large (the file there is unchanged)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(FileText(image), old);
  EXPECT_EQ(Names("images"), std::vector<std::string>{"out.png"});

  if (::geteuid() != 0) {
    ::chmod(Path("images").c_str(), 0555);
    r = RunCommand(kHost + "render " + scene + " -o " + image + kPlugin);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find(image + ": cannot make a file in its folder " + Path("images") + ": Permission denied"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(FileText(image), old);
  }
}

// Renders that write one path at once leave one whole image of theirs.
TEST_F(HostileInput, RendersWritingOnePathLeaveOneWholeImage) {
  const std::string scene = Write("scene.json", kScene);
  const std::string image = Path("out.png");
  const std::string iend("\0\0\0\0IEND\xae\x42\x60\x82", 12);
  for (int round = 0; round < 3; ++round) {
    std::string line;
    for (int i = 0; i < 8; ++i)
      line += kHost + "render " + scene + " -o " + image + " --width " + std::to_string(8 + 24 * i) + " --height " +
              std::to_string(6 + 18 * i) + kPlugin + " >/dev/null & ";
    RunCommand(line + "wait");
    const std::string bytes = FileText(image);
    ASSERT_GE(bytes.size(), iend.size());
    EXPECT_EQ(bytes.substr(bytes.size() - iend.size()), iend) << "round " << round << ": bytes after the end";
    const auto png = testing_support::ReadPngFile(image);
    EXPECT_EQ((png.width - 8) % 24, 0) << "round " << round;
    EXPECT_EQ(png.height, 6 + 18 * ((png.width - 8) / 24)) << "round " << round;
    EXPECT_EQ(Names(), (std::vector<std::string>{"out.png", "scene.json"})) << "round " << round;
  }
}
#endif

// ---- memory

// A spline whose samples would need more memory than any machine has ends
// in the budget, at once, with an error that names it.
TEST_F(HostileInput, AMemoryBudgetEndsASceneThatWouldTakeAllMemory) {
  const std::string scene =
      Write("absurd.json", R"({"effect": {"VPSPLINES_OBJECTS": [{"ref": "S"}], "VPSPLINES_SIZE": 2},
    "objects": [{"name": "S", "type": "spline", "spline_type": "cubic", "points": [[0, 0, 0], [1e300, 0, 0]]}]})");
  const std::string message =
      "out of memory: the render needed more than its budget of 32 MiB (--memory-limit sets it)";
  struct Case {
    std::string command;
    std::string err;
  };
  const Case cases[] = {
      {"render " + scene + " -o " + Path("out.png"), "lumihost render: " + message + "; no image written\n"},
      {"blobs " + scene, "lumihost blobs: " + message + "\n"},
      {"shade " + scene + " --origin 0 0 0 --direction 1 0 0", "lumihost shade: " + message + "\n"},
  };
  for (const Case& c : cases) {
    auto r = RunCommand(kHost + c.command + " --memory-limit 32M" + kPlugin);
    EXPECT_EQ(r.exit_code, 1) << c.command;
    EXPECT_EQ(r.err, c.err) << c.command;
    EXPECT_EQ(r.out, "") << c.command;
  }
  EXPECT_FALSE(fs::exists(Path("out.png")));
  const std::string small = Write("small.json", kScene);
  for (const char* bad : {"12X", "0", "-5", "1.5G", "99999999999999999999", "9999999999999G"}) {
    auto r = RunCommand(kHost + "render " + small + " -o " + Path("out.png") + " --memory-limit " + bad + kPlugin);
    EXPECT_EQ(r.exit_code, 2) << bad;
    EXPECT_EQ(r.err.rfind("lumihost render: --memory-limit: ", 0), 0u) << bad << ": " << r.err;
  }
  EXPECT_EQ(
      RunCommand(kHost + "render " + small + " -o " + Path("out.png") + " --memory-limit 64m" + kPlugin).exit_code, 0);
}

TEST(MemoryLimit, SizesInBytesOrWithASuffix) {
  struct Case {
    const char* text;
    std::int64_t bytes;  // 0: refused
  };
  const Case cases[] = {
      {"4096", 4096},
      {"64K", 64 << 10},
      {"64k", 64 << 10},
      {"512M", 512ll << 20},
      {"3G", 3ll << 30},
      {"8589934592", 8ll << 30},
      {"", 0},
      {"G", 0},
      {"0", 0},
      {"0M", 0},
      {"1T", 0},
      {"1.5G", 0},
      {" 1G", 0},
      {"1G ", 0},
      {"-1", 0},
      {"9223372036854775807", 9223372036854775807ll},
      {"9223372036854775808", 0},
      {"8589934592G", 0},
  };
  for (const Case& c : cases) {
    std::int64_t bytes = 0;
    std::string why;
    EXPECT_EQ(lumihost::ParseByteSize(c.text, &bytes, &why), c.bytes != 0) << "'" << c.text << "'";
    if (c.bytes) {
      EXPECT_EQ(bytes, c.bytes) << c.text;
    }
  }
  EXPECT_EQ(lumihost::ByteSizeText(1000), "1000 bytes");
  EXPECT_EQ(lumihost::ByteSizeText(32 << 20), "32 MiB");
  EXPECT_EQ(lumihost::ByteSizeText(3ll << 29), "1.5 GiB");
  EXPECT_GT(lumihost::DefaultMemoryBudget(), 0);
  // A command given no --memory-limit renders under the default budget.
  std::int64_t budget = 0;
  std::string error;
  ASSERT_TRUE(lumihost::ReadMemoryLimit(lumihost::Options{}, &budget, &error)) << error;
  EXPECT_EQ(budget, lumihost::DefaultMemoryBudget());
}

}  // namespace
