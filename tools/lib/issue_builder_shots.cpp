// SPDX-License-Identifier: MIT
// The screen-shot archive: the shots as GIF87a images one after another,
// located only by the program's offset table (shot 1 starts at offset 0).
#include <cstdio>
#include <filesystem>
#include <map>

#include "menus/menus.h"
#include "tools/lib/gif_encoder.h"
#include "tools/lib/issue_builder.h"

namespace {

// Packs the numbered screen shots into one archive of GIF images and then checks that the releases
// and menu items use them properly. build_shot_archive fills the archive with an offset and a
// present flag for each shot number; check_shot_use reads those flags, so it has to run
// afterwards. A wrongly named or unreadable picture and a shot claimed twice are errors that stop
// the work, while a missing or unused shot gives only a warning.
std::string shot_name(int shot) {
    char name[16];
    // Shot 7 becomes 07.png and shot 100 becomes 100.png.
    std::snprintf(name, sizeof name, "%02d.png", shot);
    return name;
}

// The shot a file name names: two digits (three from 100), 1..255; 0 for
// any other name.
int shot_of_name(const std::string& name) {
    // The length test comes first: it keeps substr in range and leaves two or three characters
    // before the ending, too few to overflow stoi.
    if (name.size() < 6 || name.size() > 7 || name.substr(name.size() - 4) != ".png") return 0;
    const std::string digits = name.substr(0, name.size() - 4);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int shot = std::stoi(digits);
    // Turning the number back into a name refuses a second spelling of the same shot: 007.png
    // gives 7, whose name is 07.png, so the result is 0.
    return shot >= 1 && shot <= MaxShotNumber && shot_name(shot) == name ? shot : 0;
}

// A line of 0 means that no line is known, and the prefix then names the file alone.
std::string at(const std::string& path, size_t line) {
    return line ? path + ":" + std::to_string(line) + ": " : path + ": ";
}

}  // namespace

bool build_shot_archive(const std::string& folder, IssueContent& content, std::string& error) {
    namespace fs = std::filesystem;
    content.shot_archive.clear();
    // Slot 0 is a filler, so both vectors can be indexed by shot number.
    content.shot_offsets.assign(1, 0);
    content.shot_present.assign(1, false);

    int highest = 0;
    std::error_code ec;
    // A folder that does not exist is no error: highest stays 0 and the note below is given.
    if (fs::is_directory(folder, ec)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
            // Notes beside the shots are welcome; only pictures must be shots.
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".png") continue;
            const int shot = shot_of_name(name);
            if (shot == 0) {
                error = entry.path().string() + ": a screen shot is named by its number, 01.png .. " +
                        std::to_string(MaxShotNumber) + ".png";
                return false;
            }
            highest = std::max(highest, shot);
        }
    }
    content.shot_offsets.assign(static_cast<size_t>(highest) + 1, 0);
    content.shot_present.assign(static_cast<size_t>(highest) + 1, false);
    // A directory is listed in no fixed order, so the first pass only finds the highest number and
    // this one appends the images by rising number.
    for (int shot = 1; shot <= highest; ++shot) {
        const std::string path = folder + "/" + shot_name(shot);
        if (!fs::exists(path, ec)) continue;
        IndexedImage image;
        // An empty list of allowed colours means that the picture brings its own palette, which is
        // then checked for the VGA's 6 bits.
        const PictureRule rule{"", 320, 200, {}};
        if (!read_checked_picture(path, rule, image, error)) return false;
        std::vector<uint8_t> gif = encode_gif87a(with_used_colours(image), false);
        // The offset is taken before the image is appended. If shots 1 and 3 take 100 and 80
        // bytes, they start at 0 and 100, and the absent shot 2 later gets 180.
        content.shot_offsets[shot] = static_cast<uint32_t>(content.shot_archive.size());
        content.shot_archive.insert(content.shot_archive.end(), gif.begin(), gif.end());
        content.shot_present[shot] = true;
    }
    // A shot without an image points at the archive's end, where the viewer
    // finds no image and shows nothing.
    for (int shot = 1; shot <= highest; ++shot)
        if (!content.shot_present[shot])
            content.shot_offsets[shot] = static_cast<uint32_t>(content.shot_archive.size());
    if (highest == 0)
        content.messages.notes.push_back(folder + ": no screen shots yet; the archive is empty and no shot shows");
    return true;
}

bool check_shot_use(const IssueContent& content, std::vector<std::string>& warnings, std::string& error) {
    const std::string shots = content.source_dir + "/shots/";
    std::map<int, std::string> shown_by;  // shot -> "FILE:LINE" of who shows it
    // Records who shows a shot and returns false if another has it already. The claim is kept even
    // when the image is absent, so a double use is found before the pictures exist.
    auto claim = [&](int shot, const std::string& where, const std::string& who) {
        const auto earlier = shown_by.find(shot);
        if (earlier != shown_by.end()) {
            error = where + "shot " + std::to_string(shot) + " is shown by " + earlier->second +
                    " already; each shot belongs to one release or menu item";
            return false;
        }
        shown_by[shot] = who;
        // Until the first shot is there, the one note of the archive says it.
        const bool none_yet = content.shot_present.size() <= 1;
        // The size test must come first, since a shot above the highest picture has no slot in
        // shot_present.
        const bool present = shot < static_cast<int>(content.shot_present.size()) && content.shot_present[shot];
        if (!present && !none_yet)
            warnings.push_back(where + "shot " + std::to_string(shot) + " is not in the archive (no " + shots +
                               shot_name(shot) + ")");
        return true;
    };
    const IssueReleases& releases = content.releases;
    for (size_t i = 0; i < releases.records.size(); ++i) {
        const ReleaseRecord& record = releases.records[i];
        if (record.shot_count == 0) continue;
        const size_t line = line_of_key(releases.files[i], "first_shot");
        const std::string where = at(releases.files[i], line);
        const std::string who = releases.files[i] + ":" + std::to_string(line);
        // The range is half open: a first shot of 5 with a count of 3 claims 5, 6 and 7.
        for (int shot = record.first_shot; shot < record.first_shot + record.shot_count; ++shot)
            if (!claim(shot, where, who)) return false;
    }
    for (const FixedMenuEntry& item : content.menus.items) {
        if (item.kind != MenuKind::ScreenShot) continue;
        if (!claim(item.value, at(content.menus.path, item.line), content.menus.path + ":" + std::to_string(item.line)))
            return false;
    }
    // This waits until releases and menu items have made their claims; it starts at 1 to pass over
    // the filler slot.
    for (size_t shot = 1; shot < content.shot_present.size(); ++shot)
        if (content.shot_present[shot] && !shown_by.count(static_cast<int>(shot)))
            warnings.push_back(shots + shot_name(static_cast<int>(shot)) +
                               ": no release and no menu item shows this shot");
    return true;
}
