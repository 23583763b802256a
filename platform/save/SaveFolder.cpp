/*
 * Checks identifiers and does the blocking reads and writes of save files. Write and Read join the
 * identifier to the folder path as it is, so callers must have passed it through IsIdentifier
 * first. Failures come back as text, with the file named by Label where a message needs it.
 */
#include "platform/save/SaveFolder.h"

#include <algorithm>

#include "engine/core/AtomicFile.h"
#include "engine/io/PlainFile.h"

namespace platform {

namespace {
// Far above any save the game makes; a bigger file is not read into memory.
constexpr std::size_t kMaximumFileSize = 64 * 1024 * 1024;
constexpr std::size_t kMaximumIdentifierLength = 200;
}  // namespace

// '~' is not allowed in identifiers, so no identifier names a working file of a write.
bool SaveFolder::IsIdentifier(std::string_view identifier) {
    if (identifier.empty() || identifier.size() > kMaximumIdentifierLength) return false;
    // "." alone would name the folder itself. Two dots are refused anywhere, so "slot.1" passes
    // and "slot..1" does not.
    if (identifier == "." || identifier.find("..") != std::string_view::npos) return false;
    return std::all_of(identifier.begin(), identifier.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

std::string SaveFolder::Label(std::string_view identifier) { return "saves/" + std::string(identifier); }

std::string SaveFolder::Write(const std::string& identifier, const std::string& text) const {
    // Done before each write, so the first save works without any set-up. Mode 0600 below lets
    // only the owning user read or write the file.
    if (std::string error = engine::MakeDirectories(*_files, _directory); !error.empty()) return error;
    const std::string error = engine::WriteFileAtomically(*_files, _directory / identifier, text, 0600);
    if (!error.empty()) return "cannot write " + Label(identifier) + ": " + error;
    return {};
}

// found is set only when the text was read; otherwise error says why. An oversized file arrives as
// Failed and is told apart by tooLarge.
SaveFolder::ReadResult SaveFolder::Read(const std::string& identifier) const {
    ReadResult result;
    engine::FileRead read =
        engine::ReadPlainFile(*_files, _directory / identifier, kMaximumFileSize, Label(identifier));
    switch (read.status) {
        case engine::FileRead::Status::Missing: result.error = "nothing saved under this identifier yet"; break;
        case engine::FileRead::Status::Failed:
            result.error = read.tooLarge ? Label(identifier) + " is too large to be a save" : read.error;
            break;
        case engine::FileRead::Status::Read:
            result.found = true;
            result.text = std::move(read.text);
            break;
    }
    return result;
}

}  // namespace platform
