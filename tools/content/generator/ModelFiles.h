// What the model modules share: a model file with its painted texture, and how both go into the
// archive "data".
#pragma once

#include "Module.h"
#include "Picture.h"

#include "content/models/Model.h"

#include <string>

namespace content
{

struct ModelFile
{
    std::string fileName;
    models::Painting painting;
    models::Model model;

    ModelFile(std::string fileName, models::Painting painting)
        : fileName(std::move(fileName)), painting(std::move(painting)), model(this->painting)
    {
    }
};

//! "name.bdae" becomes "name.png".
std::string TextureNameFor(const std::string& modelFile);

//! The picture as a PNG file of that name in "data".
void AddPicture(Context& context, const std::string& name, const Picture& picture);

//! The painted texture as a PNG picture in "data".
void AddPainting(Context& context, const models::Painting& painting);

//! The model file in "data" when the kind's selection wants it, with its texture unless another
//! item writes that; throws std::runtime_error naming the file when the model cannot be written.
void AddModel(Context& context, const char* kind, const ModelFile& file, bool withTexture = true);

} // namespace content
