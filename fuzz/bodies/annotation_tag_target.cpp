#include <string>

#include "codec/annotation_tag.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

void FuzzAnnotationTag(std::string_view Input) {
  GameAnnotations Read;
  if (!ReadAnnotations(Input, Read)) return;
  // What a reader takes, the writer carries: lines of the value's set that read back as it.
  std::string Data;
  for (const std::string& Line : AnnotationTagLines(Read)) {
    if (Line.size() > 255 || Line.rfind("[Vz \"", 0) != 0 || Line.substr(Line.size() - 2) != "\"]")
      PropertyFailed("an annotation tag line of the wrong shape: " + Line);
    const std::string Value = Line.substr(5, Line.size() - 7);
    for (const char C : Value)
      if (C <= 32 || C >= 127 || C == '"' || C == '\\' || C == '[' || C == ']')
        PropertyFailed("a byte outside the tag value's set: " + Line);
    Data += Value;
  }
  GameAnnotations Back;
  if (!ReadAnnotations(Data, Back) || !(Read == Back))
    PropertyFailed("annotations read from the fuzz input do not come back: " + Data);
}
