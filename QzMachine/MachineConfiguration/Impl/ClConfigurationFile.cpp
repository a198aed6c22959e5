#include "QzMachine/MachineConfiguration/Impl/ClConfigurationFile.h"

#include <cstring>

#include "QzMachine/MachineProfile/InProfileManager.h"
#include "QzMachine/MachineStorage/Impl/ClStorageDevice_Base.h"
#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"

using namespace QzStorage;

ClConfigurationFile::ClConfigurationFile(InStorageManager::eSaveDirFile file, void* block)
    : mpBlock(block), mFile(file), mStorageListener(this, &ClConfigurationFile::onStorageResult)
{
}

ClStorageDevice_Base* ClConfigurationFile::device() const
{
    InStorageManager* storage = InStorageManager::instance();
    InProfileManager* profiles = InProfileManager::instance();
    if (!storage)
    {
        return nullptr;
    }
    const InProfile* profile = profiles ? profiles->getProfile(0) : nullptr;
    const Handle handle = storage->requestStorageArea(profile, false, scStorageSize);
    return storage->retrieveStorageDevice(handle);
}

bool ClConfigurationFile::load()
{
    InStorageManager* storage = InStorageManager::instance();
    if (!storage || !storage->getDeviceValid() || isLoadPending() || mpReadBuffer)
    {
        return false;
    }
    ClStorageDevice_Base* area = device();
    if (!area)
    {
        return false;
    }
    mpReadBuffer = static_cast<uint8_t*>(ClStorageManager_Base::instance()->allocate(scStorageSize, 64));
    if (!mpReadBuffer)
    {
        return false;
    }
    std::memset(mpReadBuffer, 0, scStorageSize);
    ClByteBuffer buffer = {mpReadBuffer, scStorageSize};
    const RequestId id = area->readFile(storage->getFileName(mFile), buffer);
    if (id == NO_REQUEST)
    {
        deallocateTempBuffer();
        return false;
    }
    mLoadRequestId = id;
    const bool listening = isSavePending();
    mFlags |= FLAG_LOAD_PENDING;
    if (!listening)
    {
        storage->addResultListener(&mStorageListener);
    }
    return true;
}

bool ClConfigurationFile::save()
{
    InStorageManager* storage = InStorageManager::instance();
    if (!storage || !storage->getDeviceValid() || isSavePending())
    {
        return false;
    }
    ClStorageDevice_Base* area = device();
    if (!area)
    {
        return false;
    }
    const ClByteBuffer data = {static_cast<uint8_t*>(mpBlock), scStorageSize};
    const RequestId id = area->writeFile(storage->getFileName(mFile), ClUtf8Ptr(), data);
    if (id == NO_REQUEST)
    {
        return false;
    }
    mSaveRequestId = id;
    ClWriteValidatorData validatorData = {id};
    mWriteValidator.validate(validatorData);
    const bool listening = isLoadPending();
    mFlags |= FLAG_SAVE_PENDING;
    if (!listening)
    {
        storage->addResultListener(&mStorageListener);
    }
    return true;
}

void ClConfigurationFile::deallocateTempBuffer()
{
    if (mpReadBuffer)
    {
        ClStorageManager_Base::instance()->free(mpReadBuffer);
        mpReadBuffer = nullptr;
    }
}

void ClConfigurationFile::finishRequest(RequestId& id)
{
    id = NO_REQUEST;
    if (mLoadRequestId == NO_REQUEST && mSaveRequestId == NO_REQUEST)
    {
        InStorageManager::instance()->removeResultListener(&mStorageListener);
    }
}

void ClConfigurationFile::onStorageResult(const ClResult& result)
{
    if (result.mRequest == NO_REQUEST)
    {
        return;
    }
    if (result.mRequest == mLoadRequestId)
    {
        finishRequest(mLoadRequestId);
        if (!isLoadPending())
        {
            return;
        }
        mFlags &= ~FLAG_LOAD_PENDING;
        if (result.mError == ERR_NONE)
        {
            loadFromBuffer(mpReadBuffer);
            deallocateTempBuffer();
            mFlags |= FLAG_DONE_ONCE;
        }
        else if (result.mError == ERR_DEVICE_BUSY)
        {
            deallocateTempBuffer();
            load();
        }
        else
        {
            deallocateTempBuffer();
            setToDefaults();
        }
    }
    else if (result.mRequest == mSaveRequestId)
    {
        finishRequest(mSaveRequestId);
        if (!isSavePending())
        {
            return;
        }
        mFlags &= ~FLAG_SAVE_PENDING;
        if (result.mError == ERR_NONE)
        {
            mFlags |= FLAG_DONE_ONCE;
        }
        else if (result.mError == ERR_DEVICE_BUSY)
        {
            save();
        }
    }
}

bool ClConfigurationFile::hasMagicAndVersion(const void* buffer, uint16_t magic, uint16_t version)
{
    if (!buffer)
    {
        return false;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    return (uint16_t(bytes[0] << 8) | bytes[1]) == magic && (uint16_t(bytes[2] << 8) | bytes[3]) == version;
}

void ClConfigurationFile::loadFromBuffer(const uint8_t* buffer)
{
    if (isValidLoadBuffer(buffer))
    {
        takeLoadedBlock(buffer);
    }
    else
    {
        setToDefaults();
    }
}

void ClConfigurationFile::hostForget()
{
    if (mLoadRequestId != NO_REQUEST || mSaveRequestId != NO_REQUEST)
    {
        InStorageManager::instance()->removeResultListener(&mStorageListener);
    }
    mLoadRequestId = NO_REQUEST;
    mSaveRequestId = NO_REQUEST;
    mFlags = 0;
    mpReadBuffer = nullptr;
}
