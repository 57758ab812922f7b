// The manual description (MORCMUC): the user picks a bar cut, adds cuts of the same position
// number in the same cut view while the modeless manual-description dialog previews the
// description and lets him change its shape and layers, then drags the new description into
// place. Picking a description edits descriptions instead. Repeats until the first pick ends.
#pragma once

void ManualDescription();
