// SPDX-License-Identifier: MIT
// The screen-shot archive: the shots as GIF87a images one after another,
// located only by the program's offset table (shot 1 starts at offset 0).
#include <cstdio>
#include <filesystem>

#include "tools/lib/gif_encoder.h"
#include "tools/lib/issue_builder.h"

namespace {

std::string shot_path(const std::string& folder, int shot) {
    char name[32];
    std::snprintf(name, sizeof name, "/%02d.png", shot);
    return folder + name;
}

bool is_shot_name(const std::string& name) {
    if (name.size() != 6 || name.substr(2) != ".png") return false;
    if (name[0] < '0' || name[0] > '9' || name[1] < '0' || name[1] > '9') return false;
    const int shot = (name[0] - '0') * 10 + (name[1] - '0');
    return shot >= 1 && shot <= ShotCount;
}

}  // namespace

bool build_shot_archive(const std::string& folder, IssueContent& content, std::string& error) {
    namespace fs = std::filesystem;
    content.shot_archive.clear();
    for (uint32_t& offset : content.shot_offsets) offset = 0;

    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
            // Notes beside the shots are welcome; only pictures must be shots.
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".png") continue;
            if (!is_shot_name(name)) {
                error =
                    entry.path().string() + ": a screen shot is named 01.png .. " + std::to_string(ShotCount) + ".png";
                return false;
            }
        }
    }

    bool missing[ShotCount + 1] = {};
    int present = 0;
    for (int shot = 1; shot <= ShotCount; ++shot) {
        const std::string path = shot_path(folder, shot);
        if (!fs::exists(path, ec)) {
            missing[shot] = true;
            continue;
        }
        IndexedImage image;
        const PictureRule rule{"", 320, 200, {}};
        if (!read_checked_picture(path, rule, image, error)) return false;
        std::vector<uint8_t> gif = encode_gif87a(with_used_colours(image), false);
        content.shot_offsets[shot] = static_cast<uint32_t>(content.shot_archive.size());
        content.shot_archive.insert(content.shot_archive.end(), gif.begin(), gif.end());
        ++present;
    }
    // A shot without an image points at the archive's end, where the viewer
    // finds no image and shows nothing.
    for (int shot = 1; shot <= ShotCount; ++shot)
        if (missing[shot]) content.shot_offsets[shot] = static_cast<uint32_t>(content.shot_archive.size());
    if (present < ShotCount)
        content.messages.notes.push_back(folder + ": " + std::to_string(ShotCount - present) + " of " +
                                         std::to_string(ShotCount) + " screen shots are not in the archive");
    return true;
}
