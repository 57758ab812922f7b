// The source path the error boxes of the description utilities name.
#pragma once

inline constexpr const wchar_t* kDescMiscSourcePath =
    L"..\\..\\..\\..\\Shared module\\Description\\Description_ARX\\DescMisc";
