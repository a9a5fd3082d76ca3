#include "game/logoquiz/LetterBoard.hpp"

#include <algorithm>
#include <utility>

#include "game/platform/Device.hpp"

namespace kw {

namespace {
constexpr int kAlphabet = 26;  // the filler alphabet, "A" to "Z"
}

bool LetterBoard::Fits(const std::string& answer) {
    return !answer.empty() && answer.size() <= static_cast<std::size_t>(kMaxLetters) &&
           std::all_of(answer.begin(), answer.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void LetterBoard::clear() {
    answer_.clear();
    fillers_.clear();
    tiles_ = {};
    slots_.clear();
    own_.clear();
    fillersRemoved_ = false;
    choosing_ = false;
}

void LetterBoard::deal(const std::string& answer, platform::Random& random) {
    clear();
    if (!Fits(answer)) return;
    answer_ = answer;
    const int length = static_cast<int>(answer.size());
    for (int i = length; i < kTiles; ++i)
        fillers_.push_back(static_cast<char>('A' + random.range(0, kAlphabet)));
    std::string pool = answer_ + fillers_;
    for (int i = 0; i < kTiles; ++i)
        std::swap(pool[static_cast<std::size_t>(i)],
                  pool[static_cast<std::size_t>(random.range(0, kTiles))]);
    for (int k = 0; k < kTiles; ++k) tiles_[static_cast<std::size_t>(k)].letter = pool[k];

    slots_.assign(answer_.size(), Slot{});
    own_.assign(answer_.size(), -1);
    std::array<bool, kTiles> taken{};
    for (int i = 0; i < length; ++i)
        for (int k = 0; k < kTiles; ++k)
            if (!taken[static_cast<std::size_t>(k)] && pool[k] == answer_[i]) {
                taken[static_cast<std::size_t>(k)] = true;
                own_[static_cast<std::size_t>(i)] = k;
                break;
            }
}

int LetterBoard::nextSlot() const {
    for (int i = 0; i < letters(); ++i)
        if (!slots_[static_cast<std::size_t>(i)].filled()) return i;
    return letters();
}

std::string LetterBoard::built() const {
    std::string out;
    for (const auto& slot : slots_)
        if (slot.filled()) out.push_back(slot.letter);
    return out;
}

int LetterBoard::freeTileFor(char letter) const {
    for (int k = 0; k < kTiles; ++k) {
        const Tile& t = tiles_[static_cast<std::size_t>(k)];
        if (!t.used && !t.hidden && t.letter == letter) return k;
    }
    return -1;
}

int LetterBoard::ownerOf(int tile) const {
    for (int i = 0; i < letters(); ++i)
        if (own_[static_cast<std::size_t>(i)] == tile) return i;
    return -1;
}

void LetterBoard::giveBack(Slot& slot) {
    if (slot.tile >= 0) tiles_[static_cast<std::size_t>(slot.tile)].used = false;
    slot = Slot{};
}

bool LetterBoard::tap(int tile) {
    if (tile < 0 || tile >= kTiles || answer_.empty()) return false;
    Tile& t = tiles_[static_cast<std::size_t>(tile)];
    const int at = nextSlot();
    if (t.used || t.hidden || at == letters()) return false;
    t.used = true;
    slots_[static_cast<std::size_t>(at)] = Slot{t.letter, tile, false};
    return true;
}

bool LetterBoard::erase() {
    for (int i = letters() - 1; i >= 0; --i) {
        Slot& slot = slots_[static_cast<std::size_t>(i)];
        if (slot.filled() && !slot.revealed) {
            giveBack(slot);
            return true;
        }
    }
    return false;
}

bool LetterBoard::reveal(int at) {
    if (at < 0 || at >= letters()) return false;
    Slot& target = slots_[static_cast<std::size_t>(at)];
    if (target.revealed) return false;
    giveBack(target);
    const char letter = answer_[static_cast<std::size_t>(at)];
    auto& mine = own_[static_cast<std::size_t>(at)];
    const auto isFree = [&](int k) { return !tiles_[static_cast<std::size_t>(k)].used; };

    if (!isFree(mine)) {
        bool found = false;
        // The free tile of another position with the same letter: the two swap.
        for (int d = 0; d < letters() && !found; ++d) {
            auto& theirs = own_[static_cast<std::size_t>(d)];
            if (d == at || answer_[static_cast<std::size_t>(d)] != letter || !isFree(theirs))
                continue;
            std::swap(mine, theirs);
            found = true;
        }
        // Any other free tile with the letter becomes this position's own; after the filler
        // hint it takes over the shown place of the tile it replaces.
        for (int k = 0; k < kTiles && !found; ++k) {
            if (!isFree(k) || tiles_[static_cast<std::size_t>(k)].letter != letter ||
                ownerOf(k) >= 0)
                continue;
            if (fillersRemoved_) {
                tiles_[static_cast<std::size_t>(k)].hidden = false;
                tiles_[static_cast<std::size_t>(mine)].hidden = true;
            }
            mine = k;
            found = true;
        }
        // None: the own tile comes back from the slot it was tapped into.
        if (!found)
            for (auto& slot : slots_)
                if (slot.tile == mine) giveBack(slot);
    }
    tiles_[static_cast<std::size_t>(mine)].used = true;
    target = Slot{letter, mine, true};
    return true;
}

bool LetterBoard::revealRandom(platform::Random& random) {
    std::vector<int> empty;
    for (int i = 0; i < letters(); ++i)
        if (!slots_[static_cast<std::size_t>(i)].filled()) empty.push_back(i);
    if (empty.empty()) return false;
    const int pick = random.range(0, static_cast<int>(empty.size()));
    return reveal(empty[static_cast<std::size_t>(pick)]);
}

bool LetterBoard::removeFillers() {
    if (answer_.empty()) return false;
    bool changed = !fillersRemoved_;
    for (int k = 0; k < kTiles; ++k) {
        const bool hide = ownerOf(k) < 0;
        changed = changed || tiles_[static_cast<std::size_t>(k)].hidden != hide;
        tiles_[static_cast<std::size_t>(k)].hidden = hide;
    }
    fillersRemoved_ = true;
    return changed;
}

bool LetterBoard::revealAll() {
    bool changed = false;
    for (int i = 0; i < letters(); ++i) changed = reveal(i) || changed;
    choosing_ = false;
    return changed;
}

bool LetterBoard::beginChoosing() {
    const bool any =
        std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.revealed; });
    choosing_ = any;
    return any;
}

bool LetterBoard::choose(int slot) {
    if (!choosing_ || slot < 0 || slot >= letters() ||
        slots_[static_cast<std::size_t>(slot)].revealed)
        return false;
    choosing_ = false;
    return reveal(slot);
}

}  // namespace kw
