/*
 * Runs the game and passes its result on as the exit status.
 */
#include "app/falzora.h"

int main() {
  return velmira::Falzora();
}
