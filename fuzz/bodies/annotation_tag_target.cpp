#include <string>

#include "core/codec/annotation_tag.h"
#include "core/codec/layout_field.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace {

// A layout field first: what reads is written again to the same field, and the annotations
// after it are read as the value's.
void CheckLayoutField(std::string_view& Input) {
  LayoutFieldRec Field;
  size_t P = 0;
  if (!ReadLayoutField(Input, P, Field, nullptr)) {
    Input = {};
    return;
  }
  if (P == 0) return;
  const std::string_view LineEnd = LineEndText(Field.Rule.LineEnd);
  std::string Again;
  AppendLayoutField(Again, Field, LineEnd);
  LayoutFieldRec Back;
  size_t Q = 0;
  if (!ReadLayoutField(Again, Q, Back, &Field.Rule) || Q != Again.size() || !(Back == Field))
    PropertyFailed("a layout field does not come back: " + Again);
  Input.remove_prefix(P);
}

}  // namespace

void FuzzAnnotationTag(std::string_view Input) {
  CheckLayoutField(Input);
  GameAnnotations Read;
  if (Input.empty() || !ReadAnnotations(Input, Read)) return;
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
