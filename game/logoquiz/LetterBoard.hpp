#pragma once
#include <array>
#include <string>
#include <vector>

namespace kw {

namespace platform {
class Random;
}

// The letter puzzle of one logo, without views: 16 letter tiles and one slot per letter of
// the answer. LogoPlayManager draws it and passes the player's input on.
//
// Dealing. The tiles hold the answer's letters and 16 - L filler letters, each drawn on its
// own from A to Z (repeats allowed, a filler may equal an answer letter). The 16 letters are
// shuffled by swapping each position 0..15 in turn with a position drawn from the whole
// array. Each answer position then owns a tile (OptionAsAns): the first tile in tile order
// that shows its letter and that no earlier position owns, so repeated letters own distinct
// tiles.
//
// The rules of play:
// - A tap places the tile's letter in the first empty slot from the left; slots filled by a
//   reveal are skipped. A tile in a slot is used (it cannot be tapped again); a tap with
//   every slot filled changes nothing.
// - Erasing takes back the rightmost letter placed by a tap (revealed letters stay) and gives
//   back the very tile that was tapped for it, even when another tile shows the same letter.
// - The built answer is the letters of all slots in order, tapped or revealed alike. It is
//   checked whenever every slot holds a letter, however it got there: the same letters as
//   the answer win; other letters stay with no message, for the player to erase.
// - A reveal puts the right letter in its slot for good. A letter tapped into that slot goes
//   back to its tile first. The slot uses its position's own tile; when that tile is in
//   another slot, it uses instead a free tile of another position with the same letter (the
//   two positions swap tiles) or any other free tile with the letter (which becomes the
//   position's own). Only when no free tile shows the letter does it take its own tile back
//   from the slot it was tapped into, which becomes empty.
// - Reveal a random letter: one of the empty slots, drawn uniformly; none empty: nothing.
// - Remove the fillers: every tile that no position owns is hidden, so exactly L tiles stay,
//   each in its look (a hidden tile in a slot stays there and comes back hidden when erased).
//   Reveals keep the L shown tiles the owned ones.
// - Reveal the whole answer: every slot not revealed yet, left to right.
// - Choose a slot to reveal: the slots not revealed yet are marked and take a tap; the tapped
//   one is revealed and the marks go. Tiles and erase keep working meanwhile.
class LetterBoard {
  public:
    static constexpr int kTiles = 16;
    static constexpr int kMaxLetters = kTiles;

    struct Tile {
        char letter = 'A';
        bool used = false;    // in a slot
        bool hidden = false;  // removed by the filler hint
    };
    struct Slot {
        char letter = 0;  // 0: empty
        int tile = -1;    // the tile in it (the one tapped, or the one a reveal took)
        bool revealed = false;
        bool filled() const { return letter != 0; }
    };

    // Whether a word can be laid out: 1 to 16 letters A-Z.
    static bool Fits(const std::string& answer);

    // Deals a new board for `answer` (which must fit).
    void deal(const std::string& answer, platform::Random& random);
    // No answer, no slots, 16 free tiles.
    void clear();

    // Input; each returns whether the board changed.
    bool tap(int tile);
    bool erase();
    bool reveal(int slot);
    bool revealRandom(platform::Random& random);
    bool removeFillers();
    bool revealAll();
    // Choosing a slot to reveal: marks the slots not revealed yet (false when none is left).
    bool beginChoosing();
    bool choose(int slot);  // reveals a marked slot and ends the choice
    bool choosing() const { return choosing_; }

    const std::string& answer() const { return answer_; }
    int letters() const { return static_cast<int>(slots_.size()); }
    const std::array<Tile, kTiles>& tiles() const { return tiles_; }
    const std::vector<Slot>& slots() const { return slots_; }
    const std::vector<int>& owners() const { return own_; }  // OptionAsAns
    const std::string& fillers() const { return fillers_; }  // TempShuffle2
    bool fillersRemoved() const { return fillersRemoved_; }
    // The first empty slot, or L when every slot holds a letter.
    int nextSlot() const;
    bool full() const { return nextSlot() == letters(); }
    std::string built() const;
    bool solved() const { return !answer_.empty() && full() && built() == answer_; }
    // The first free shown tile with this letter (a key typed on the keyboard), or -1.
    int freeTileFor(char letter) const;

  private:
    void giveBack(Slot& slot);
    int ownerOf(int tile) const;

    std::string answer_;
    std::string fillers_;
    std::array<Tile, kTiles> tiles_{};
    std::vector<Slot> slots_;
    std::vector<int> own_;
    bool fillersRemoved_ = false;
    bool choosing_ = false;
};

}  // namespace kw
