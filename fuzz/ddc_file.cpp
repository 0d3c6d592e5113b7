// A .ddc file of any bytes: the text converter and the header check, then the whole read into
// an EDID slot, which fills the slot with 128 or 256 bytes or refuses and leaves every slot
// and the operator's typing as they were.
#include "edid/DdcFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/NullSurface.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::AsText(data, size);
    const std::vector<int> bytes = ConvertDdcText(text);
    FUZZ_CHECK(bytes.size() == text.size() / 2);
    for (int b : bytes) FUZZ_CHECK(b >= 0 && b <= 255);
    (void)DdcHeaderAccepted(bytes);

    const fuzz::ScratchDir& dir = fuzz::Scratch();
    dir.Write("model.ddc", text);
    NullSurface ui;
    EdidState state;
    EdidContext ctx(state, ui);
    std::string serial = "typed";
    ctx.inputBuffer = &serial;
    for (auto& s : state.slots) s.fileImage.fill(0x5A);
    const EdidState before = state;

    const int slot = 1 + static_cast<int>(size % 3);
    const bool ok = ReadDdcFile(ctx, dir / "model.ddc", slot);
    FUZZ_CHECK(state.fileValid == ok);
    if (ok) {
        const EdidSlot& got = state.Slot(slot);
        FUZZ_CHECK(got.imageSize == 128 || got.imageSize == 256);
        FUZZ_CHECK((got.imageSize == 256) == (size >= 512));  // the length decides the size
        for (int cell : got.fileImage) FUZZ_CHECK(cell >= 0 && cell <= 255);
        FUZZ_CHECK(serial.empty());
    } else {
        for (int i = 0; i < kSlotCount; ++i)
            FUZZ_CHECK(state.slots[i].fileImage == before.slots[i].fileImage);
        FUZZ_CHECK(serial == "typed");
    }
    return 0;
}
