#pragma once
// The command line's exit codes, as gzip and xz use them.
inline constexpr int ExitSuccess = 0;  // every file was done
inline constexpr int ExitError = 1;    // a file failed, or the command line is wrong
inline constexpr int ExitWarning = 2;  // every file was done, but games were set aside or
                                       // will not come back byte for byte
