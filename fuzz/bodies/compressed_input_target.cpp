#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "platform/text_file.h"
#include "core/streams/decoding_source.h"

namespace {

// Past this much text a stream is read no further: a few bytes of zstd or bzip2 may stand for
// far more, and the paths that matter are behind it.
constexpr size_t MostText = size_t(32) << 20;

struct ReadRec {
  std::string Text;
  bool Ended = false;  // read to its end
  bool Failed = false;
  std::string Damage;
};

ReadRec ReadThrough(StreamKind Kind, std::string_view Stream, size_t Block) {
  TextFile F;
  OpenMemoryView(F, Stream);
  DecodeFile(F, Kind);
  ReadRec R;
  int Status = 0;  // the error number of a failed read
  std::string Buf(Block, '\0');
  while (R.Text.size() < MostText) {
    const ptrdiff_t Got = F.Source->Read(Buf.data(), Block);
    if (Got > ptrdiff_t(Block)) PropertyFailed("a read gave more than it was asked");
    if (Got <= 0) {
      R.Ended = Got == 0;
      R.Failed = Got < 0;
      Status = int(-Got);
      break;
    }
    R.Text.append(Buf.data(), size_t(Got));
  }
  const DecodingSource& D = *DecoderOf(F);
  R.Damage = D.Damage();
  if (R.Failed && (R.Damage.empty() || Status == 0))
    PropertyFailed("a failed read without its words or its status");
  if (!R.Failed && !R.Damage.empty()) PropertyFailed("words of damage without a failed read");
  if (R.Failed && F.Source->Read(Buf.data(), Block) != -Status)
    PropertyFailed("a read after a failure did not fail as it did");
  if (D.CompressedBytesTaken() > Stream.size()) PropertyFailed("more bytes taken than given");
  if (R.Ended && D.CompressedBytesTaken() != Stream.size())
    PropertyFailed("a stream ended whole before its last byte");
  CloseFile(F);
  return R;
}

}  // namespace

void FuzzCompressedInput(std::string_view Input) {
  if (Input.empty()) return;
  // A stream told by its magic number as the program tells it; any other is given, after its
  // first byte, to the decoder that byte names.
  StreamKind Kind = StreamKindOf(Input).Kind;
  std::string_view Stream = Input;
  if (!IsDecodable(Kind)) {
    constexpr StreamKind Kinds[] = {StreamKind::Zstd, StreamKind::Gzip, StreamKind::Bzip2,
                                    StreamKind::Xz};
    Kind = Kinds[static_cast<unsigned char>(Input[0]) % 4];
    Stream.remove_prefix(1);
  }
  // However the reads cut it, a stream reads the same and ends the same way. Where damage is
  // found depends on how much was asked at a time (a library may decode a whole frame at once
  // into a large read), so a failed stream gives a start of the same bytes.
  const ReadRec Small = ReadThrough(Kind, Stream, 777);
  const ReadRec Large = ReadThrough(Kind, Stream, size_t(1) << 20);
  const size_t Both = Small.Text.size() < Large.Text.size() ? Small.Text.size() : Large.Text.size();
  if (Small.Text.compare(0, Both, Large.Text, 0, Both) != 0)
    PropertyFailed("reads of other sizes gave other bytes");
  if (Small.Text.size() >= MostText || Large.Text.size() >= MostText) return;
  if (Small.Ended != Large.Ended) PropertyFailed("reads of other sizes ended otherwise");
  if (Small.Ended && Small.Text != Large.Text) PropertyFailed("reads of other sizes gave less");
}
