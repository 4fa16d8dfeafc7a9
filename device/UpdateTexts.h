#pragma once

#include "platform/core/TextTable.h"

// What the firmware update tells the user, in its status line and boxes;
// the reply side, the firmware exchange, the link controller and the update
// dialog share them.
inline constexpr TextPair kTextUpdateBegins{"Firmware update begins Do not interrupt",
                                            "固件更新开始 请勿中断"};
inline constexpr TextPair kTextProgramming{"Programming Do not interrupt", "数据传输中 请勿中断"};
inline constexpr TextPair kTextErasing{"Erasing......", "擦除中......"};
inline constexpr TextPair kTextUpdateDone{"Update successfully", "更新完成"};
inline constexpr TextPair kTextUpdateFailed{"The firmware update failed", "固件更新失败"};
inline constexpr TextPair kTextUpdateFailedBang{"The firmware update failed!", "固件更新失败!"};
// The end step went out but the device never confirmed it: not a success.
inline constexpr TextPair kTextUpdateUnconfirmed{
    "The firmware was sent, but the device did not confirm the update. Restart the device and "
    "check that it works before you use it.",
    "固件已发送，但设备没有确认更新。请重启设备，确认其工作正常后再使用。"};
// A step the device may have taken twice (its answer was lost and it went
// out again): the failure, and on a line of its own what to do.
inline constexpr TextPair kTextUpdateInDoubt{
    "The firmware update failed\nThe device may hold an incomplete image. Run the update again.",
    "固件更新失败\n设备中的固件可能不完整，请重新运行更新。"};
inline constexpr TextPair kTextUpdateFileError{"Update file error!", "更新文件错误!"};
inline constexpr TextPair kTextUsbProbing{"Connected Usb", "连接Usb"};
inline constexpr TextPair kTextNetProbing{"Connected NetWork", "连接网络"};
