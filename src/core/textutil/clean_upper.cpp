// Blank cleaning by replacements, then upper-casing: the form menu answers are read in.
#include "core/textutil/misc_unit.h"

void CleanUpper(StrRef S) {
  while (ReplaceFirst(" ", "\t", S)) {
  }
  TrimRight(S);
  TrimLeft(S);
  CollapseSpaces(S);
  UpperCase(S);
}
