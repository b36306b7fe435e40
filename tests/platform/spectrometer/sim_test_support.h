#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "spectrometer.h"
#include "spectrometer_sim.h"

// Each test starts from the library's defaults on the virtual clock with noise off, and leaves
// the defaults behind (the library's state is process-wide).
class SimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SPSimReset();
        SPSimSetRealtime(0);
        SPSimSetNoise(0);
    }
    void TearDown() override { SPSimReset(); }

    // A connected handle (state 2) to a device.
    static SP_HANDLE Open(int deviceId = SP_SIMULATED_DEVICE_ID)
    {
        const SP_HANDLE handle = SPConnect(deviceId);
        EXPECT_NE(handle, 0u) << "device " << deviceId;
        EXPECT_EQ(SPSetState(handle, SP_STATE_CONNECTED), 1);
        return handle;
    }

    // One scan of the current scene with the given settings (trigger mode Normal).
    static std::vector<double> Scan(SP_HANDLE handle, int timeUs, int boxcar = 1)
    {
        EXPECT_EQ(SPConfig(handle, timeUs, boxcar, SP_TRIGGER_NORMAL), 1);
        std::vector<double> values(SP_MAX_SCAN_VALUES, -1.0);
        const int n = SPReadDoubleCCD(handle, values.data());
        EXPECT_GT(n, 0);
        values.resize(std::min<int>(std::max(n, 0), SP_MAX_SCAN_VALUES));
        return values;
    }

    static std::vector<double> SceneScan(SP_HANDLE handle, const char* scene, int timeUs, int boxcar = 1)
    {
        EXPECT_EQ(SPSimSetScene(scene), 1) << scene;
        return Scan(handle, timeUs, boxcar);
    }

    static SPSimDeviceState State(int deviceId = SP_SIMULATED_DEVICE_ID)
    {
        SPSimDeviceState state{};
        EXPECT_EQ(SPSimGetDeviceState(deviceId, &state), 1);
        return state;
    }

    static std::vector<int> DeviceIds()
    {
        int ids[SP_MAX_DEVICE_IDS] = {};
        int count = -1;
        const int n = SPGetAllDevices(ids, &count);
        EXPECT_EQ(n, count);
        return std::vector<int>(ids, ids + std::max(0, n));
    }
};
