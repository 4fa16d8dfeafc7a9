/*
 * Plays the device's end of the wire, one decoded request frame at a time. Exchange logs the
 * request and picks at most one fault: a firmware-step fault first, then a drawn one, then the
 * other-slot answer. It then builds the reply from the live image (slot 0), the stored presets or
 * the system blocks. Send reshapes the encoded bytes for the fault, with any stray frames ahead of
 * the reply and maybe a second copy behind it. The public setters and readers take m_mutex, while
 * the helpers Exchange calls take no lock and run under its lock. Faults are drawn from m_random,
 * seeded by SetFaults, so one seed gives the same sequence of faults.
 */
#include "tools/simdevice/SimDevice.h"

#include <algorithm>

#include "image/SystemBlocks.h"
#include "wire/FirmwareSteps.h"
#include "wire/FrameEncoders.h"

namespace {

// Echoes the request's slot, type, index and group, so the reply names the same thing as the
// request.
DeviceFrame Reply(const DeviceFrame& request, std::uint8_t frameClass,
                  std::vector<std::uint8_t> payload = {}) {
    return DeviceFrame::Make(frameClass, request.slot, request.type, request.index, request.group,
                             std::move(payload));
}

DeviceFrame Done(const DeviceFrame& request) {
    return Reply(request, kClassDone);
}
DeviceFrame Refused(const DeviceFrame& request) {
    return Reply(request, kClassFailed);
}

// A zeroed image with each output record set from the defaults; every other byte is 0.
DeviceImage FactoryImage() {
    DeviceImage image{};
    for (int j = 0; j < OutRecord::kCount; ++j) {
        std::ranges::copy(g_DefaultOutRecord[j], OutRecordOf(image, j).begin());
    }
    return image;
}

// Exchange indexes this with the Fault's value, so the entries must stay in the order of Fault's
// values.
const char* FaultName(int fault) {
    static const char* const names[] = {"-",        "refuse",    "drop",    "corrupt",
                                        "delay",    "other",     "truncate", "fw-refuse",
                                        "fw-lose",  "fw-cut",    "other-slot"};
    return names[fault];
}

bool Has(unsigned faults, SimFirmwareFault kind) {
    return (faults & SimFirmware::FaultBit(kind)) != 0;
}

}  // namespace

// A template on Self, so one body serves both SystemPayload's const reads and the writers. The
// assign array is split: the low index is its first 8 bytes, the high index the rest. An unknown
// index gives an empty span, which callers take as no such block.
template <class Self>
auto SimDevice::BlockIn(Self& self, int index) -> std::span<Byte<Self>> {
    switch (index) {
        case kSysInput:
            return self.m_input;
        case kSysMaster:
            return self.m_master;
        case kSysAssignLow:
            return std::span(self.m_assign).first(8);
        case kSysAssignHigh:
            return std::span(self.m_assign).subspan(8);
        case kSysOption:
            return self.m_option;
        case kSysDeviceInfo:
            return self.m_info;
        case kSysModeRows:
            return self.m_modeRows;
        default:
            return {};
    }
}

// Slot 0 is the live image and slots 1..kStoredPresets are m_stored[slot - 1]; for example, slot 3
// is m_stored[2]. Any other slot gives nullptr.
template <class Self>
auto SimDevice::ImageIn(Self& self, int slot) -> decltype(&self.m_live) {
    if (slot == 0) {
        return &self.m_live;
    }
    return slot > 0 && slot <= kStoredPresets ? &self.m_stored[slot - 1] : nullptr;
}

SimDevice::SimDevice(WireLog& log) : m_log(log) {
    Reset();
}

// Every stored preset becomes a copy of the factory live image, and the serial text is written
// from byte 8 of the info block. Faults, firmware state, version label and the silent flag are not
// touched.
void SimDevice::Reset() {
    m_live = FactoryImage();
    m_stored.fill(m_live);
    m_input = {1, 0, 60, 60, 60, 60, 60, 60};
    m_master = {60, 0, 0, 55, 0, 0, 1, 0};
    m_assign.fill(0);
    m_option = {0, 0, 0, 0, 0xFF, 0, 0, 2};
    m_info.fill(0);
    constexpr std::string_view serial = "SIM-000001";
    std::ranges::copy(serial, m_info.begin() + 8);
    m_modeRows.fill(0);
    m_curPreset = 0;
}

// The step is described before Record counts it, and it is counted even when silent. Step faults
// beat drawn ones, and a drawn fault beats the other-slot answer. The watcher sees the live image
// after every answered request, refused ones included. Empty-data mode blanks any data reply after
// the fault is chosen.
std::vector<SimReply> SimDevice::Exchange(const DeviceFrame& request, std::string_view link) {
    std::lock_guard lock(m_mutex);
    const bool firmware = SimFirmware::IsStep(request);
    const std::string step = firmware ? m_firmware.Describe(request) : std::string();
    if (firmware) {
        m_firmware.Record(request.index);
    }
    // Silent sends nothing and draws nothing, so the random sequence is left as it was.
    if (m_silent) {
        m_log.Frame(link, "in", request, "silent", step);
        return {};
    }
    const unsigned stepFaults = firmware ? m_firmware.TakeFaults(request.index) : 0;
    if (Has(stepFaults, SimFirmwareFault::Silent)) {
        m_log.Frame(link, "in", request, "fw-silent", step);
        return {};
    }
    m_log.Frame(link, "in", request, "-", step);
    Fault fault = StepFault(stepFaults);
    if (fault == Fault::None) {
        fault = DrawFault();
    }
    if (fault == Fault::None && AnswersFromOtherSlot(request)) {
        fault = Fault::OtherSlot;
    }
    const bool refuse = fault == Fault::Refuse || fault == Fault::StepRefuse;
    DeviceFrame reply = refuse                       ? Refused(request)
                        : fault == Fault::OtherSlot ? OtherSlotRecord(request)
                                                    : Answer(request);
    // Taken from the reply before an Other fault replaces it, so an applied step still carries its
    // restart.
    const bool restart = firmware && request.index == HEXApply && reply.frameClass == kClassDone;
    if (fault == Fault::Other) {
        reply = OtherReply(request);
    }
    if (m_liveWatch) {
        m_liveWatch(m_live);
    }
    if (m_emptyData && reply.frameClass == kClassData) {
        reply.payload.clear();
    }
    std::vector<SimReply> out;
    AddStrays(request, stepFaults, link, out);
    m_log.Frame(link, "out", reply, FaultName(static_cast<int>(fault)));
    // A dropped reply still returns the strays, which go ahead of it.
    auto sent = Send(reply, fault, restart);
    if (!sent) {
        return out;
    }
    // The duplicate draw is skipped when the frame is empty or the step already duplicates,
    // because || stops early. The copy goes out with restart cleared, so the restart is asked for
    // only once.
    const bool twice = !sent->frame.empty() &&
                       (Has(stepFaults, SimFirmwareFault::Duplicate) || Draw(m_faults.duplicate));
    out.push_back(*sent);
    if (twice) {
        m_log.Frame(link, "out", reply, firmware ? "fw-duplicate" : "duplicate");
        sent->restart = false;
        out.push_back(std::move(*sent));
    }
    return out;
}

// Frames ahead of the reply that answer nothing the PC asked: a step's
// stray done and status reply, an unasked block.
void SimDevice::AddStrays(const DeviceFrame& request, unsigned stepFaults, std::string_view link,
                          std::vector<SimReply>& out) {
    // The stray done names HEXStart for a HEXData request and HEXData for any other. The unasked
    // draw happens on every answered request. Every stray is logged "fw-stray" whenever any step
    // fault bit is set, the unasked block included.
    std::vector<DeviceFrame> strays;
    if (Has(stepFaults, SimFirmwareFault::Stray)) {
        const int other = request.index == HEXData ? HEXStart : HEXData;
        strays.push_back(DeviceFrame::Make(kClassDone, 0, kDataTypeSystem, other, 0));
        strays.push_back(StatusReply());
    }
    if (Draw(m_faults.unasked)) {
        strays.push_back(UnaskedReply());
    }
    for (const DeviceFrame& stray : strays) {
        m_log.Frame(link, "out", stray, stepFaults != 0 ? "fw-stray" : "unasked");
        out.push_back(SimReply{stray.Encode()});
    }
}

// The reply as it leaves under its fault.
std::optional<SimReply> SimDevice::Send(const DeviceFrame& reply, Fault fault, bool restart) {
    // With restart set, a drop or loss still returns a reply with an empty frame, so the restart
    // flag gets through. Truncate and cut keep half the bytes, for example 20 of 40; only a cut
    // also closes the link afterwards.
    SimReply out{reply.Encode(), std::chrono::milliseconds(0), restart};
    switch (fault) {
        case Fault::Drop:
        case Fault::StepLose:
            if (!restart) {
                return std::nullopt;
            }
            out.frame.clear();
            break;
        case Fault::Corrupt: {
            // A payload or checksum byte, so the length still frames it and
            // only the check fails.
            std::uniform_int_distribution<std::size_t> at(DeviceFrame::kHeaderSize,
                                                          out.frame.size() - 2);
            std::uniform_int_distribution<int> bit(0, 7);
            out.frame[at(m_random)] ^= static_cast<std::uint8_t>(1 << bit(m_random));
            break;
        }
        case Fault::Delay:
            out.delay = m_faults.delayBy;
            break;
        case Fault::Truncate:
        case Fault::StepCut:
            out.frame.resize(out.frame.size() / 2);
            out.closeAfter = fault == Fault::StepCut;
            break;
        default:
            break;
    }
    return out;
}

// A truncation while its count lasts, else the first drawn.
SimDevice::Fault SimDevice::DrawFault() {
    // The truncate count is used up before anything is drawn. After that, the first knob whose
    // draw hits wins, so later knobs only get a chance when earlier ones miss. For example, refuse
    // 0.5 and drop 0.5 give a drop about a quarter of the time.
    if (m_faults.truncate > 0) {
        --m_faults.truncate;
        return Fault::Truncate;
    }
    const std::pair<double, Fault> knobs[] = {{m_faults.refuse, Fault::Refuse},
                                              {m_faults.drop, Fault::Drop},
                                              {m_faults.corrupt, Fault::Corrupt},
                                              {m_faults.delay, Fault::Delay},
                                              {m_faults.otherReply, Fault::Other}};
    for (const auto& [p, fault] : knobs) {
        if (Draw(p)) {
            return fault;
        }
    }
    return Fault::None;
}

// A knob that is off draws nothing, so it leaves the others' sequence as it
// was.
bool SimDevice::Draw(double chance) {
    // draw is below 1.0, so a chance of 1 always hits.
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    return chance > 0 && draw(m_random) < chance;
}

// Refuse beats lose, and lose beats cut. Silent, duplicate and stray are handled by Exchange and
// AddStrays, not here.
SimDevice::Fault SimDevice::StepFault(unsigned stepFaults) {
    if (Has(stepFaults, SimFirmwareFault::Refuse)) {
        return Fault::StepRefuse;
    }
    if (Has(stepFaults, SimFirmwareFault::Lose)) {
        return Fault::StepLose;
    }
    if (Has(stepFaults, SimFirmwareFault::Cut)) {
        return Fault::StepCut;
    }
    return Fault::None;
}

// What a request answered as if another packet had come: a request gets a
// done, or a status reply for a record; a write gets a status reply.
DeviceFrame SimDevice::OtherReply(const DeviceFrame& request) {
    if (request.frameClass == kClassRequest && request.type == kDataTypeSystem) {
        return Done(request);
    }
    return StatusReply();
}

// A request for a record whose answer is not stored slot otherSlot's.
bool SimDevice::AnswersFromOtherSlot(const DeviceFrame& request) const {
    // Only music and output requests qualify, and only with otherSlot in 1..kStoredPresets. A
    // request for that slot's whole stored record is answered normally.
    const int slot = m_faults.otherSlot;
    const bool record = request.type == kDataTypeMusic || request.type == kDataTypeOutput;
    return request.frameClass == kClassRequest && record && slot >= 1 && slot <= kStoredPresets &&
           !(request.slot == slot && request.group == kGroupWholeStored);
}

// The record the request names, but of slot otherSlot as stored, and saying
// so: the program would store it there.
DeviceFrame SimDevice::OtherSlotRecord(const DeviceFrame& request) {
    // The reply names slot otherSlot and the whole-stored group, whatever slot and group were
    // asked. An out-of-range record is refused.
    const int slot = m_faults.otherSlot;
    const auto record = AddressedRecord(slot, request.type, request.index);
    if (record.empty()) {
        return Refused(request);
    }
    const auto whole = record.first(BlockLength(request.type));
    return DeviceFrame::Make(kClassData, slot, request.type, request.index, kGroupWholeStored,
                             {whole.begin(), whole.end()});
}

// The input and the master block take turns, each byte one above the
// device's own, so a PC that takes one shows what the device does not hold.
DeviceFrame SimDevice::UnaskedReply() {
    // An even count sends the input block and an odd count the master block. Each byte goes up by
    // one, and 255 wraps to 0.
    const int index = m_unaskedSent++ % 2 == 0 ? kSysInput : kSysMaster;
    std::vector<std::uint8_t> payload = *SystemPayload(index, 0);
    for (std::uint8_t& b : payload) {
        ++b;
    }
    return DeviceFrame::Make(kClassData, 0, kDataTypeSystem, index, 0, std::move(payload));
}

DeviceFrame SimDevice::StatusReply() const {
    return DeviceFrame::Make(kClassData, 0, kDataTypeSystem, kSysStatus, 0,
                             *SystemPayload(kSysStatus, 0));
}

DeviceFrame SimDevice::Answer(const DeviceFrame& request) {
    const bool system = request.type == kDataTypeSystem;
    switch (request.frameClass) {
        case kClassWrite:
            return system ? WriteSystem(request) : WriteRecord(request);
        case kClassRequest:
            return system ? ReadSystem(request) : ReadRecord(request);
        default:
            return Refused(request);
    }
}

// The record a frame addresses in the image of the slot (the effect block
// has one, whatever the channel byte says); empty when slot, type or channel
// is out of range.
std::span<std::uint8_t> SimDevice::AddressedRecord(int slot, int type, int channel) {
    // An effect record is read at channel 0 whatever the index says. A slot with no image gives an
    // empty span.
    DeviceImage* image = ImageIn(*this, slot);
    return image ? RecordOf(*image, type, type == kDataTypeEffect ? 0 : channel)
                 : std::span<std::uint8_t>{};
}

// Eight bytes write one group of the slot's record; a whole record's worth
// writes all of it (a preset store when the slot is a stored one).
DeviceFrame SimDevice::WriteRecord(const DeviceFrame& request) {
    // A group-sized payload writes the one group it names. A payload of the type's full block
    // length writes the record's head. Any other size, or an empty target, is refused.
    const auto record = AddressedRecord(request.slot, request.type, request.index);
    std::span<std::uint8_t> target;
    if (request.payload.size() == kGroupSize) {
        target = GroupOfRecord(record, request.group);
    } else if (!record.empty() && request.payload.size() == BlockLength(request.type)) {
        target = record.first(request.payload.size());
    }
    if (target.empty()) {
        return Refused(request);
    }
    std::ranges::copy(request.payload, target.begin());
    return Done(request);
}

// Group 0 with a stored slot recalls: the stored record becomes the live one
// and is answered; otherwise the slot's own record is.
DeviceFrame SimDevice::ReadRecord(const DeviceFrame& request) {
    // The answer is the first BlockLength bytes. For group 0 on a stored slot, they are copied
    // into the live record first, so a recall changes the live image.
    const auto record = AddressedRecord(request.slot, request.type, request.index);
    if (record.empty()) {
        return Refused(request);
    }
    const auto whole = record.first(BlockLength(request.type));
    if (request.group == 0 && request.slot != 0) {
        std::ranges::copy(whole, AddressedRecord(0, request.type, request.index).begin());
    }
    return Reply(request, kClassData, {whole.begin(), whole.end()});
}

DeviceFrame SimDevice::WriteSystem(const DeviceFrame& request) {
    // Firmware steps skip the length and slot checks below.
    if (IsFirmwareStep(request.index)) {
        return FirmwareStep(request);
    }
    const auto length = SystemWriteLength(request.index);
    DeviceImage* image = ImageIn(*this, request.slot);
    // The slot must name an image even for blocks that are not kept per slot.
    if (!length || !image || request.payload.size() != *length) {
        return Refused(request);
    }
    const auto& p = request.payload;
    switch (request.index) {
        case kSysPresetName:
            std::ranges::copy(p, PresetNameOf(*image).begin());
            break;
        case kSysCurPreset:
            // 0..kStoredPresets is accepted; any higher value is refused and leaves the current
            // preset as it was.
            if (p[0] > kStoredPresets) {
                return Refused(request);
            }
            m_curPreset = p[0];
            break;
        case kSysWifiReset:
            m_log.Event("device", "wifi module reset");
            break;
        case kSysFactoryReset:
            Reset();
            m_log.Event("device", "factory reset");
            break;
        default:
            std::ranges::copy(p, BlockIn(*this, request.index).begin());
            break;
    }
    return Done(request);
}

DeviceFrame SimDevice::ReadSystem(const DeviceFrame& request) {
    auto payload = SystemPayload(request.index, request.slot);
    // An index or slot with no payload is refused.
    return payload ? Reply(request, kClassData, std::move(*payload)) : Refused(request);
}

// A step that cannot be taken is refused and logged with the reason.
DeviceFrame SimDevice::FirmwareStep(const DeviceFrame& request) {
    // An empty refusal means the step was accepted.
    const std::string_view refusal = m_firmware.Apply(request);
    if (refusal.empty()) {
        return Done(request);
    }
    m_log.Event("device", "firmware refused: " + std::string(refusal));
    return Refused(request);
}

std::optional<std::vector<std::uint8_t>> SimDevice::SystemPayload(int index, int slot) const {
    // Every index needs a valid slot, though only the preset name is read from the image.
    const DeviceImage* image = ImageIn(*this, slot);
    if (!image) {
        return std::nullopt;
    }
    auto bytes = [](auto&& range) { return std::vector<std::uint8_t>(range.begin(), range.end()); };
    switch (index) {
        case kSysPresetName: {
            std::vector<std::uint8_t> name(image->begin(), image->begin() + 16);
            // The name is the image's first 16 bytes, with the last one forced to 0.
            name[15] = 0;
            return name;
        }
        case kSysStatus: {
            // What the view reads: source, levels per source, master on, link.
            std::vector<std::uint8_t> status(kDeviceStatusCount, 0);
            // kDeviceStatusCount bytes, zero where not set. The input block's bytes from index 2
            // on are copied to the same places, and byte 17 is always 1.
            status[0] = m_input[0];
            std::copy(m_input.begin() + 2, m_input.end(), status.begin() + 2);
            status[14] = m_master[6];
            status[17] = 1;
            return status;
        }
        case kSysVersion:
            return bytes(m_version);
        case kSysCurPreset:
            return std::vector<std::uint8_t>{m_curPreset};
        case kSysHandshake:
            return std::vector<std::uint8_t>{0};
        default: {
            const auto block = BlockIn(*this, index);
            if (block.empty()) {
                return std::nullopt;
            }
            return bytes(block);
        }
    }
}

// Reseeding here restarts the random sequence, and the truncate count starts over from the new
// settings.
void SimDevice::SetFaults(const SimFaults& faults) {
    std::lock_guard lock(m_mutex);
    m_faults = faults;
    m_random.seed(faults.seed);
}

// Zero unless a firmware update is running; strayEvery itself may also be 0.
std::chrono::milliseconds SimDevice::StrayPeriod() const {
    std::lock_guard lock(m_mutex);
    return m_firmware.Running() ? m_faults.strayEvery : std::chrono::milliseconds(0);
}

// One status frame, logged as sent and returned as bytes.
std::vector<std::uint8_t> SimDevice::SteadyStray(std::string_view link) {
    std::lock_guard lock(m_mutex);
    const DeviceFrame stray = StatusReply();
    m_log.Frame(link, "out", stray, "stray-every");
    return stray.Encode();
}

// The watcher runs inside Exchange while the mutex is held.
void SimDevice::WatchLiveImage(std::function<void(const DeviceImage&)> watch) {
    std::lock_guard lock(m_mutex);
    m_liveWatch = std::move(watch);
}

void SimDevice::SetSilent(bool silent) {
    std::lock_guard lock(m_mutex);
    m_silent = silent;
    m_log.Event("device", silent ? "silent" : "speaking");
}

// Data replies then go out with an empty payload; other replies are unchanged.
void SimDevice::SetEmptyData(bool empty) {
    std::lock_guard lock(m_mutex);
    m_emptyData = empty;
}

void SimDevice::FactoryReset() {
    std::lock_guard lock(m_mutex);
    Reset();
}

void SimDevice::SetVersionLabel(std::string_view label) {
    std::lock_guard lock(m_mutex);
    m_version = label;
}

// A slot with no image gives a zeroed image.
DeviceImage SimDevice::Image(int slot) const {
    std::lock_guard lock(m_mutex);
    const DeviceImage* image = ImageIn(*this, slot);
    return image ? *image : DeviceImage{};
}

// A slot with no image is ignored.
void SimDevice::SetImage(int slot, const DeviceImage& image) {
    std::lock_guard lock(m_mutex);
    if (DeviceImage* target = ImageIn(*this, slot)) {
        *target = image;
    }
}

// An empty vector when no payload exists.
std::vector<std::uint8_t> SimDevice::SystemData(int index, int slot) const {
    std::lock_guard lock(m_mutex);
    return SystemPayload(index, slot).value_or(std::vector<std::uint8_t>{});
}

// Copies at most the block's size. Extra bytes are dropped, a short input leaves the tail as it
// was, and an unknown index writes nothing.
void SimDevice::SetSystemData(int index, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(m_mutex);
    const auto block = BlockIn(*this, index);
    std::copy_n(bytes.begin(), std::min(bytes.size(), block.size()), block.begin());
}

std::vector<int> SimDevice::FirmwareSteps() const {
    std::lock_guard lock(m_mutex);
    return m_firmware.Steps();
}

std::vector<std::uint8_t> SimDevice::FirmwareDspImage() const {
    std::lock_guard lock(m_mutex);
    return m_firmware.DspImage();
}

std::vector<std::uint8_t> SimDevice::FirmwareMcuImage() const {
    std::lock_guard lock(m_mutex);
    return m_firmware.McuImage();
}

std::optional<std::uint8_t> SimDevice::FirmwareChecksum() const {
    std::lock_guard lock(m_mutex);
    return m_firmware.Checksum();
}

SimFirmwareState SimDevice::FirmwareState() const {
    std::lock_guard lock(m_mutex);
    return m_firmware.State();
}

// Takes the lock through FirmwareState.
bool SimDevice::FirmwareFinished() const {
    return FirmwareState() == SimFirmwareState::Finished;
}

void SimDevice::SetFirmwareFault(int step, SimFirmwareFault kind, int times) {
    std::lock_guard lock(m_mutex);
    m_firmware.SetFault(step, kind, times);
}

void SimDevice::ClearFirmwareFaults() {
    std::lock_guard lock(m_mutex);
    m_firmware.ClearFaults();
}
