// One tick of the timer: every thought turns at the edges of the play area
// and moves one step; a "NO" falls beside Tobbo until it reaches the bottom.
#include "game/contarelle.h"

namespace {
constexpr double kFallStep = 150.0;  // twips a tick
}

void Contarelle::Tempo_Timer() {
  const float right = Area.Width();
  const float bottom = Area.Height();
  const int thoughts = thoughtCount();
  for (int i = 1; i <= thoughts; ++i) {
    tk::Label& thought = Numero(std::int16_t(i));
    // All four edges are judged on the place before this tick's step.
    const float left = thought.Left();
    const float top = thought.Top();
    if (float(double(left) + thought.Width()) >= right) {
      VelX[i] = -VelX[i];
    }
    if (float(double(top) + thought.Height()) >= bottom) {
      VelY[i] = -VelY[i];
    }
    if (left <= 0) {
      VelX[i] = -VelX[i];
    }
    if (top <= 0) {
      VelY[i] = -VelY[i];
    }
    thought.setLeft(float(double(left) + VelX[i]));
    thought.setTop(float(double(top) + VelY[i]));
  }

  if (InfoInCaduta) {
    Info.setLeft(float(double(Tobbo(0).Left()) + Tobbo(0).Width()));
    Info.setTop(float(double(Info.Top()) + kFallStep));
  }
  const float lowest = float(double(Area.Top()) + Area.Height() - Info.Height());
  if (Info.Top() >= lowest) {
    Info.setVisible(false);
    Info.setTop(Area.Top());
    InfoInCaduta = false;
  }
}
