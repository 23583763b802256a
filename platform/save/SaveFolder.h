#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/FileSystem.h"

namespace platform {

// The folder of save files and the plain file work on it, synchronous: the save system runs
// it on its worker thread. Every write replaces its file atomically, so a crash at any moment
// leaves either the old content or the new one.
class SaveFolder {
public:
    // A file name of letters, digits, '.', '_' and '-', without "..": nothing that could name
    // a path outside the folder or a hidden working file of ours.
    static bool IsIdentifier(std::string_view identifier);
    // "saves/<identifier>", how messages name a file.
    static std::string Label(std::string_view identifier);

    explicit SaveFolder(std::filesystem::path directory, engine::FileSystem& files = engine::FileSystem::Real())
        : _directory(std::move(directory)), _files(&files) {}

    // Writes the text aside, flushes it to the device and renames it over the file.
    // Returns an error text, empty on success.
    std::string Write(const std::string& identifier, const std::string& text) const;

    struct ReadResult {
        bool found = false;
        std::string text;
        std::string error;  // empty on success
    };
    ReadResult Read(const std::string& identifier) const;

private:
    std::filesystem::path _directory;
    engine::FileSystem* _files;
};

}  // namespace platform
