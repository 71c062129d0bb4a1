#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/ClassicRunnerFixture.h"

// The runner's --frame-marks, which scripts/profile reads to know which frames a figure is
// about: drag frames, drops that made lines, a screen's first frame.
namespace {

using testing_support::Game;
using testing_support::ReadFile;

class FrameMarksTest : public testing_support::ClassicRunnerFixture {
  protected:
    // Each marked frame's words, by frame number; every frame from 1 must have its line.
    std::map<int, std::string> Marks(const std::string& file) {
        std::map<int, std::string> marks;
        std::istringstream in(ReadFile(dir / file));
        std::string line;
        int expected = 1;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            int frame = 0;
            words >> frame;
            EXPECT_EQ(frame, expected++) << line;
            std::string rest;
            std::getline(words, rest);
            if (!rest.empty()) marks[frame] = rest;
        }
        frames = expected - 1;
        return marks;
    }
    // The frames whose words contain `word`.
    static std::set<int> With(const std::map<int, std::string>& marks, const std::string& word) {
        std::set<int> frames;
        for (const auto& [frame, words] : marks) {
            if ((words + " ").find(" " + word + " ") != std::string::npos) frames.insert(frame);
        }
        return frames;
    }

    int frames = 0;  // in the file Marks read
};

// A press beside the tray moves no piece; then a piece dragged onto the cell that completes the
// top row; then the result screen.
TEST_F(FrameMarksTest, DragFramesTheDropThatMadeLinesAndAScreensFirstFrameAreMarked) {
    Game game;
    game.rows = {"100 100 000", "000 000 000", "000 000 000"};
    Save(game);
    const std::string script =
        "data data\nframes 40\n"
        "down 0 300\nmove 0 250\nmove 0 200\nup 0 200\n"  // frames 41-44
        + Drag(0, 2, 0) +                                 // down 45, moves 52 and 53, up 56
        "seconds 1\nshow GameOverUI 3 100 1\nframes 2\n";
    ASSERT_EQ(Run(script, "drag", "--start classic --frame-marks marks.txt"), 0)
        << ReadFile(dir / "drag.err");
    const std::map<int, std::string> marks = Marks("marks.txt");
    EXPECT_EQ(With(marks, "move"), (std::set<int>{42, 43, 52, 53}));
    std::set<int> held;
    for (int frame = 45; frame <= 55; ++frame) held.insert(frame);
    EXPECT_EQ(With(marks, "held"), held);
    EXPECT_EQ(With(marks, "drop"), std::set<int>{56});
    const std::set<int> lines = With(marks, "lines");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GE(*lines.begin(), 56);
    EXPECT_LT(*lines.begin(), 56 + 60);
    const std::set<int> board = With(marks, "GameClassicModeUI");
    ASSERT_EQ(board.size(), 1u);
    EXPECT_LE(*board.begin(), 2);
    const std::set<int> result = With(marks, "GameOverUI");
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(marks.at(*result.begin()), " shows GameOverUI");
    EXPECT_EQ(*result.begin(), frames - 1);  // the first of the two frames after the show
}

TEST_F(FrameMarksTest, AFileThatCannotBeWrittenIsRefusedBeforeTheRun) {
    EXPECT_EQ(Run("frames 2\n", "refused", "--frame-marks no-such-folder/marks.txt"), 2);
    EXPECT_NE(ReadFile(dir / "refused.err").find("--frame-marks: cannot write"), std::string::npos);
}

}  // namespace
