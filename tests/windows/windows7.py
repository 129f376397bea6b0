# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Windows 7 SP1 lacks, for the import check of the win32 line.

Wine provides functions that Windows 7 does not, so a program that runs
under Wine may still stop on Windows 7 with the system's missing-entry-point
error. The check reads the import tables instead.

The first Windows of each function is the "Minimum supported client" row of
its page in Microsoft's Win32 API reference (learn.microsoft.com, "Windows
App Development" > API reference), looked up function by function. The
mingw-w64 headers are no guide: they declare GetSystemTimePreciseAsFileTime
(Windows 8) at any _WIN32_WINNT. A function whose page says "Windows 7 with
KB..." counts as later: SP1 alone lacks it.
"""

# DLLs that a Windows 7 SP1 installation has in its system folder, among
# those a Qt program may import. shcore.dll, combase.dll, dcomp.dll,
# d3d12.dll, ucrtbase.dll and the api-ms-win-* sets are not among them.
WINDOWS7_DLLS = {name.lower() for name in """
    advapi32.dll authz.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll d2d1.dll
    d3d9.dll d3d11.dll dnsapi.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll
    iphlpapi.dll kernel32.dll mpr.dll msimg32.dll msvcrt.dll netapi32.dll ole32.dll
    oleacc.dll oleaut32.dll opengl32.dll powrprof.dll psapi.dll rpcrt4.dll secur32.dll
    setupapi.dll shell32.dll shlwapi.dll user32.dll userenv.dll usp10.dll uxtheme.dll
    version.dll winmm.dll winspool.drv ws2_32.dll wtsapi32.dll
""".split()}

# Functions of those DLLs that first came with a later Windows, by DLL and
# by that Windows.
LATER = {
    "kernel32.dll": {
        "8": """GetSystemTimePreciseAsFileTime CreateFile2 CopyFile2 GetCurrentThreadStackLimits
                SetThreadInformation GetThreadInformation GetProcessInformation
                SetProcessInformation PrefetchVirtualMemory GetOverlappedResultEx
                InitializeSynchronizationBarrier EnterSynchronizationBarrier
                DeleteSynchronizationBarrier WaitOnAddress WakeByAddressSingle WakeByAddressAll
                CreateFileMappingFromApp MapViewOfFileFromApp GetFirmwareType GetCurrentPackageId
                GetCurrentPackageFullName GetPackageFullName GetProcessMitigationPolicy
                SetProcessMitigationPolicy SetDefaultDllDirectories AddDllDirectory
                RemoveDllDirectory""",
        "8.1": "DiscardVirtualMemory OfferVirtualMemory ReclaimVirtualMemory",
        "10": """QueryInterruptTime QueryInterruptTimePrecise QueryUnbiasedInterruptTimePrecise
                 VirtualAlloc2 MapViewOfFile3 SetThreadDescription GetThreadDescription
                 GetSystemCpuSetInformation SetThreadSelectedCpuSets GetThreadSelectedCpuSets
                 CreatePseudoConsole""",
    },
    "user32.dll": {
        "8": """GetPointerType GetPointerInfo GetPointerFrameInfo GetPointerTouchInfo
                GetPointerFrameTouchInfo GetPointerPenInfo GetPointerFramePenInfo
                GetPointerDeviceRects GetPointerDevices GetPointerDevice EnableMouseInPointer
                IsMouseInPointerEnabled InitializeTouchInjection InjectTouchInput
                RegisterPointerDeviceNotifications GetCurrentInputMessageSource GetCIMSSM
                SetDisplayAutoRotationPreferences GetDisplayAutoRotationPreferences
                SkipPointerFrameMessages RegisterTouchHitTestingWindow EvaluateProximityToRect
                IsImmersiveProcess""",
        "8.1": """GetPointerInputTransform LogicalToPhysicalPointForPerMonitorDPI
                  PhysicalToLogicalPointForPerMonitorDPI""",
        "10": """GetDpiForWindow GetDpiForSystem GetSystemMetricsForDpi SystemParametersInfoForDpi
                 AdjustWindowRectExForDpi EnableNonClientDpiScaling SetProcessDpiAwarenessContext
                 SetThreadDpiAwarenessContext GetThreadDpiAwarenessContext
                 GetWindowDpiAwarenessContext GetAwarenessFromDpiAwarenessContext
                 AreDpiAwarenessContextsEqual IsValidDpiAwarenessContext
                 GetDpiFromDpiAwarenessContext""",
    },
    "ole32.dll": {"8": "CoIncrementMTAUsage CoDecrementMTAUsage"},
    "advapi32.dll": {"8": "EventSetInformation"},
    "ws2_32.dll": {"8": "GetAddrInfoExCancel GetAddrInfoExOverlappedResult"},
    "dxgi.dll": {"8.1": "CreateDXGIFactory2 DXGIGetDebugInterface1",
                 "10": "DXGIDeclareAdapterRemovalSupport"},
    "d3d11.dll": {"10": "D3D11On12CreateDevice"},
    "bcrypt.dll": {"10": "BCryptHash"},
}
LATER_FUNCTIONS = {dll: {name: since for since, names in by_version.items() for name in names.split()}
                   for dll, by_version in LATER.items()}


def missing_on_windows7(imports, shipped):
    """What of a binary's imports ({dll: [function, ...]}) Windows 7 SP1
    lacks, as sentences; DLLs in `shipped` (lower-case names) come with the
    program and are checked on their own."""
    found = []
    for dll, functions in imports.items():
        name = dll.lower()
        if name in shipped:
            continue
        if name not in WINDOWS7_DLLS:
            found.append(f"imports {dll}, which Windows 7 SP1 does not have")
            continue
        for function in functions:
            since = LATER_FUNCTIONS.get(name, {}).get(function)
            if since:
                found.append(f"imports {function} from {dll}, which came with Windows {since}")
    return found
