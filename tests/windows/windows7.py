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

# Functions of those DLLs that first came with a later Windows.
LATER_FUNCTIONS = {
    "kernel32.dll": {
        "GetSystemTimePreciseAsFileTime": "8", "CreateFile2": "8", "CopyFile2": "8",
        "GetCurrentThreadStackLimits": "8", "SetThreadInformation": "8",
        "GetThreadInformation": "8", "GetProcessInformation": "8",
        "SetProcessInformation": "8", "PrefetchVirtualMemory": "8",
        "GetOverlappedResultEx": "8", "InitializeSynchronizationBarrier": "8",
        "EnterSynchronizationBarrier": "8", "DeleteSynchronizationBarrier": "8",
        "WaitOnAddress": "8", "WakeByAddressSingle": "8", "WakeByAddressAll": "8",
        "CreateFileMappingFromApp": "8", "MapViewOfFileFromApp": "8",
        "GetFirmwareType": "8", "GetCurrentPackageId": "8",
        "GetCurrentPackageFullName": "8", "GetPackageFullName": "8",
        "GetProcessMitigationPolicy": "8", "SetProcessMitigationPolicy": "8",
        "SetDefaultDllDirectories": "8", "AddDllDirectory": "8",
        "RemoveDllDirectory": "8", "DiscardVirtualMemory": "8.1",
        "OfferVirtualMemory": "8.1", "ReclaimVirtualMemory": "8.1",
        "QueryInterruptTime": "10", "QueryInterruptTimePrecise": "10",
        "QueryUnbiasedInterruptTimePrecise": "10", "VirtualAlloc2": "10",
        "MapViewOfFile3": "10", "SetThreadDescription": "10",
        "GetThreadDescription": "10", "GetSystemCpuSetInformation": "10",
        "SetThreadSelectedCpuSets": "10", "GetThreadSelectedCpuSets": "10",
        "CreatePseudoConsole": "10",
    },
    "user32.dll": {
        "GetPointerType": "8", "GetPointerInfo": "8", "GetPointerFrameInfo": "8",
        "GetPointerTouchInfo": "8", "GetPointerFrameTouchInfo": "8",
        "GetPointerPenInfo": "8", "GetPointerFramePenInfo": "8",
        "GetPointerDeviceRects": "8", "GetPointerDevices": "8", "GetPointerDevice": "8",
        "EnableMouseInPointer": "8", "IsMouseInPointerEnabled": "8",
        "InitializeTouchInjection": "8", "InjectTouchInput": "8",
        "RegisterPointerDeviceNotifications": "8", "GetCurrentInputMessageSource": "8",
        "GetCIMSSM": "8", "SetDisplayAutoRotationPreferences": "8",
        "GetDisplayAutoRotationPreferences": "8", "SkipPointerFrameMessages": "8",
        "RegisterTouchHitTestingWindow": "8", "EvaluateProximityToRect": "8",
        "IsImmersiveProcess": "8", "GetPointerInputTransform": "8.1",
        "LogicalToPhysicalPointForPerMonitorDPI": "8.1",
        "PhysicalToLogicalPointForPerMonitorDPI": "8.1",
        "GetDpiForWindow": "10", "GetDpiForSystem": "10", "GetSystemMetricsForDpi": "10",
        "SystemParametersInfoForDpi": "10", "AdjustWindowRectExForDpi": "10",
        "EnableNonClientDpiScaling": "10", "SetProcessDpiAwarenessContext": "10",
        "SetThreadDpiAwarenessContext": "10", "GetThreadDpiAwarenessContext": "10",
        "GetWindowDpiAwarenessContext": "10", "GetAwarenessFromDpiAwarenessContext": "10",
        "AreDpiAwarenessContextsEqual": "10", "IsValidDpiAwarenessContext": "10",
        "GetDpiFromDpiAwarenessContext": "10",
    },
    "ole32.dll": {"CoIncrementMTAUsage": "8", "CoDecrementMTAUsage": "8"},
    "advapi32.dll": {"EventSetInformation": "8"},
    "ws2_32.dll": {"GetAddrInfoExCancel": "8", "GetAddrInfoExOverlappedResult": "8"},
    "dxgi.dll": {"CreateDXGIFactory2": "8.1", "DXGIGetDebugInterface1": "8.1",
                 "DXGIDeclareAdapterRemovalSupport": "10"},
    "d3d11.dll": {"D3D11On12CreateDevice": "10"},
    "bcrypt.dll": {"BCryptHash": "10"},
}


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
