#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "device/ComPortList.h"
#include "platform/qt/MessageReceiver.h"

class CButtonRadio;
class QComboBox;
class QPushButton;

// The link-choice dialog: three radio buttons for the link to the device
// (USB, the Wi-Fi module, a COM port), the COM port list, which only the COM
// choice enables, and "Link", which closes the dialog and tells the chosen
// link (LinkChosen). The owner connects that to the link controller's
// ConnectChosenLink, which closes the open link and opens the chosen one.
// It opens with the current link state's radio checked (none while no link
// is open) and the list filled as the firmware dialog fills its own.
// GUI thread only.
class CConnectDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kIdComPorts = 1896;
    static constexpr int kIdLink = 1;
    static constexpr int kIdRadioUsb = 1798;
    static constexpr int kIdRadioWifi = 1799;
    static constexpr int kIdRadioCom = 1888;

    // The machine's COM ports as the dialog lists them.
    using PortLister = std::function<std::vector<ComPortInfo>()>;
    static std::vector<ComPortInfo> SystemPorts() { return ListComPorts(false); }

    explicit CConnectDlg(QWidget* parent = nullptr, PortLister listPorts = SystemPorts);

    QWidget* GetDlgItem(int id) const;
    // The radio checked: 0 USB, 1 network, 2 COM; -1 none.
    int ChosenIndex() const { return m_nChosen; }
    // The COM port the list shows ("NULL" when none is listed).
    std::string ComPort() const { return m_strComPort; }

    // A radio's click: its link chosen; only the COM radio enables the list.
    void OnRadio(int id);
    // A pick in the list: that port is the one chosen.
    void OnComboSelect(int index);
    // "Link": the dialog closes; with a radio checked, the COM choice's port
    // becomes the serial link's port (g_strSerialPort) and the choice is
    // told as a link state (1 USB, 2 network, 3 serial). With none checked
    // nothing is told.
    void OnOK();

signals:
    void LinkChosen(int linkState);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void OnInitDialog();
    void FillComPortCombo();
    void Choose(int index);

    PortLister m_listPorts;
    MessageReceiver m_messages;  // the radios' owner
    QComboBox* m_comboCom = nullptr;
    QPushButton* m_btnLink = nullptr;
    std::array<CButtonRadio*, 3> m_radios{};  // USB, WIFI, COM
    std::map<int, QWidget*> m_items;

    std::string m_strComPort;
    int m_nChosen = -1;
};
