// The winner screen: the congratulation in the winner's colour and every player's total.
#include "marble/winner_screen.h"

#include "console/console.h"
#include "marble/board_drawing.h"
#include "marble/screen_text.h"
#include "marble/state.h"

namespace pelloran {

void ShowWinnerScreen() {
  SetScreenMode(ScreenMode::Text);
  SetTextWidth(40);
  state.screenWidth = 40;
  SetGamePalette();
  MoveCursor(1, 1, 0);
  SetColour(12, 1);
  DrawFrame(1, 13);
  const PlayerSlot& winner = state.PlayerTable.at(state.winner);
  SetColour(winner.colour, 1);
  PrintAt(6, 5, "CONGRATULATIONS!   " + winner.name + ", ");
  PrintAt(8, 3, " you have been declared the WINNER!");
  for (int slot = 1; slot <= 4; ++slot) {
    const PlayerSlot& player = state.PlayerTable.at(slot);
    MoveCursor(14 + slot, 3, 0);
    SetColour(player.colour, 0);
    PrintFormatted("Score: #,###  \\             \\", {player.totalScore, player.name});
  }
  // An empty slot 4 prints in 0 on 0; the prompt after it must still show.
  if (state.PlayerTable[4].colour == 0) SetColour(15, 0);
}

}  // namespace pelloran
