#include "cli/input_checks.h"

#include "cli/cli_messages.h"
#include "cli/file_report.h"
#include "cli/output_target.h"
#include "platform/file_system.h"
#include "platform/standard_streams.h"
#include "core/vorlane.h"

namespace {
bool Refuse(std::string_view Input, std::string_view Message) {
  WriteStandardError(FileErrorLine(ShownFileName(Input), Message));
  return false;
}
}  // namespace

std::string CompressedInputMessage(std::string_view Format) {
  if (Format == "zip") return "a zip archive, not PGN; extract it first";
  return std::string(Format) + "-compressed, not PGN; decompress it first";
}

bool MayOpenAsInput(std::string_view Input) {
  return Input == StandardStreamName || KindOfPath(Input) != PathKind::Other ||
         Refuse(Input, NotAFileMessage);
}

bool MayNameOutputAfter(std::string_view Input) {
  return Input == StandardStreamName || KindOfPath(Input) != PathKind::Fifo ||
         Refuse(Input, FifoNeedsOutputMessage);
}

namespace {
InputHeadRec RecogniseStart(TextFile& In) {
  return RecogniseFirstBytes([&In](size_t N, bool& AtEnd) {
    const std::string_view Bytes = PeekBytes(In, N);
    AtEnd = In.AtEnd;
    return Bytes;
  });
}
}  // namespace

bool MayPack(std::string_view Input, TextFile& In) {
  InputHeadRec Head = RecogniseStart(In);
  if (Head.Kind == InputKind::Compressed && DecodeFile(In, Head.Stream)) {
    // What the stream holds is told as a file is; a stream that fails that soon is refused.
    Head = RecogniseStart(In);
    const DecodingSource* Decoder = DecoderOf(In);
    if (!Decoder->Damage().empty()) return Refuse(Input, Decoder->Damage());
  }
  // A failed read stays the file's (In.Error): the pass meets it at the input's end and tells it.
  switch (Head.Kind) {
    case InputKind::Packed:
    case InputKind::Archive:
      return Refuse(Input, PackedInputMessage);
    case InputKind::Compressed:
      return Refuse(Input, CompressedInputMessage(Head.Format));
    case InputKind::Other:
      return Refuse(Input, NotPgnMessage);
    default:  // blank lines are left to the pass, which tells when no game followed them
      return true;
  }
}

bool RefuseGameless(std::string_view Input) { return Refuse(Input, NoGameMessage); }

bool FiltersStandardInput(CliOptions& Options) {
  if (StandardInputIsTerminal()) return false;
  const InputHeadRec Head = RecogniseFirstBytes(ReadStandardInputAhead);
  switch (Head.Kind) {
    case InputKind::Pgn:
    case InputKind::Compressed:  // packed when it holds PGN, else refused as -c refuses it
      Options.Op = Operation::Pack;
      break;
    case InputKind::Packed:
    case InputKind::Archive:
      Options.Op = Operation::Unpack;
      break;
    default:
      return false;
  }
  Options.ToStdout = true;
  return true;
}
