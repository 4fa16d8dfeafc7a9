#pragma once

#include <array>
#include <cstdint>
#include <string>

// The descriptive fields of the JSON share file: who made the preset, for
// whom and for which vehicle, and the versions involved. The view holds one;
// the share file's writer takes its fields and its reader replaces them.
class ShareFileHeader {
public:
    // The keys of the "pmx" (maker) and "client" objects, in file order.
    static constexpr std::size_t kCompanyKeys = 9;
    static constexpr std::array<const char*, kCompanyKeys> kCompanyKeyNames = {
        "company_brand",    "company_briefing_en", "company_briefing_zh",
        "company_contacts", "company_name",        "company_qq",
        "company_tel",      "company_web",         "company_weixin"};

    ShareFileHeader();

    std::array<std::string, kCompanyKeys> m_strMaker;
    std::array<std::string, kCompanyKeys> m_strClient;
    std::string m_strAndroidVersion;
    std::string m_strCarBrand;
    std::string m_strCarType;
    std::string m_strEffectBriefing;
    int m_nEncryptionFlag = 0;  // read, never written
    int m_nEncryptionByte = 0;
    std::string m_strGroupName;
    int m_nGroupNumber = 0;
    int m_nHeadData = 94;
    std::string m_strIosVersion;
    std::string m_strJsonVersion;
    std::string m_strMachineType;
    std::string m_strMcuVersion;
    std::string m_strPcVersion;
    std::string m_strUploadTime;
    std::string m_strUserInfo;
    std::string m_strUserMailbox;
    std::string m_strUserName;
    std::string m_strUserTel;
    std::string m_strFileType = "single";  // read, never written
    std::array<std::uint8_t, 16> m_EffectGroupName{};
    std::array<std::uint8_t, 16> m_OutputLed{};
    std::array<std::uint8_t, 16> m_SystemGroupName{};
};
