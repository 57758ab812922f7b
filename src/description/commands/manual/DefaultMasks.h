// The default description mask of a view class, from the current bar drawing settings.
#pragma once

// Characters of each caller buffer a non-allocating DefaultMasks call fills, terminator
// included: the capacity of a dialog block's mask.
inline constexpr int kDefaultMaskCapacity = 300;

// The mask of the view class (1-5) in the current bar drawing settings: the plain variant takes
// the first mask for 1 and 4, the second for 2 and 5, the third for 3; the row variant the
// fourth for 1 and 4, the fifth for 2 and 5, the third for 3. False for another view class,
// missing settings or a null mask.
// With `allocate` both outputs are first set to null, then receive new[] copies (the caller
// frees them with delete[]); without it the text is copied into the caller's buffers of
// kDefaultMaskCapacity characters (cut to fit). With `split` the text is cut at its first
// backslash and the part after it becomes row 2; without a backslash, or without `split`,
// row 2 is empty (an allocating call leaves it null). A null output pointer is passed over.
bool DefaultMasks(int viewClass, wchar_t** row1, wchar_t** row2, bool split, bool allocate, bool rowVariant);
