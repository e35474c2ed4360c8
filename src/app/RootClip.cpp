/*
 * Fills in the projection when given a stage; a null stage leaves it unchanged.
 */
#include "app/RootClip.h"

void RootClip::stageChanged(rt::Stage* stage) {
  if (stage) _projection = {FIELD_OF_VIEW, PROJECTION_CENTER};
  rt::MovieClip::stageChanged(stage);
}
